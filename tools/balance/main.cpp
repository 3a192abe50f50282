// bw_balance: plays seeded runs of one layer with one strategy, in-process and
// headless, and prints one JSON line per run. tools/balance.py runs it in
// parallel and writes docs/balance.md from the lines.
//
//   bw_balance --layer 1 --strategy greedy|novice|random --first-seed 1 --runs 50 [--assets DIR]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/BalanceBot.h"

namespace {

int Usage(const char* why) {
    std::fprintf(
        stderr,
        "bw_balance: %s\nusage: bw_balance --layer N --strategy greedy|novice|random --first-seed S --runs N "
        "[--assets DIR]\n",
        why);
    return 2;
}

bool ParseCount(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    long long layer = 0, firstSeed = 1, runs = 1;
    std::string strategy, assets = BW_SOURCE_ASSETS;
    for (int i = 1; i < argc; i += 2) {
        std::string option = argv[i];
        if (i + 1 >= argc) return Usage(("a value is missing after " + option).c_str());
        const char* value = argv[i + 1];
        bool ok = true;
        if (option == "--layer")
            ok = ParseCount(value, 1, 99, layer);
        else if (option == "--first-seed")
            ok = ParseCount(value, 0, 1LL << 62, firstSeed);
        else if (option == "--runs")
            ok = ParseCount(value, 1, 100000, runs);
        else if (option == "--strategy")
            strategy = value;
        else if (option == "--assets")
            assets = value;
        else
            return Usage(("unknown option " + option).c_str());
        if (!ok) return Usage(("bad value for " + option).c_str());
    }
    if (layer == 0) return Usage("--layer is required");
    std::optional<bw::BalanceBot::Strategy> kind = bw::BalanceBot::FromName(strategy);
    if (!kind) return Usage("--strategy is greedy, novice or random");
    // Each run in a child of its own, so that a run that crashes costs only
    // itself and is reported as such.
    for (long long i = 0; i < runs; ++i) {
        pid_t child = fork();
        if (child < 0) return Usage("cannot start a run (fork failed)");
        if (child == 0) {
            auto run = bw::BalanceBot::Play(assets, static_cast<int>(layer), *kind,
                                            static_cast<uint64_t>(firstSeed + i));
            std::cout << run.ToJson().dump() << std::endl;
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                  : "exit " + std::to_string(WEXITSTATUS(status));
            std::cout << R"({"end":"crash","layer":)" << layer << R"(,"strategy":")" << strategy
                      << R"(","seed":)" << firstSeed + i << R"(,"how":")" << how << "\"}" << std::endl;
        }
    }
    return 0;
}
