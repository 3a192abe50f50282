#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceBot.h"

namespace bw {
namespace {

struct Played {
    int exitCode = -1;
    std::vector<nlohmann::json> runs;
};

Played Play(const std::string& args) {
    std::string command =
        std::string(BW_BALANCE_BINARY) + " " + args + " --assets " + BW_TEST_ASSETS + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    Played played;
    int status = pclose(pipe);
    played.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') played.runs.push_back(nlohmann::json::parse(line));
    return played;
}

// The report's figures rest on these: every run reaches the win or lose pop, every
// level it played saw the bot's swaps, and a seed plays the same run again.
TEST(BalanceBot, SeededRunsEndInAPopAfterTheBotsChoicesAndPlayTheSameAgain) {
    const std::string args = "--layer 1 --strategy random --first-seed 3 --runs 2";
    Played played = Play(args);
    ASSERT_EQ(played.exitCode, 0);
    const auto& runs = played.runs;
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
        EXPECT_TRUE(run["end"] == "win" || run["end"] == "lose") << run;
        ASSERT_FALSE(run["levels"].empty()) << run;
        for (const auto& level : run["levels"]) EXPECT_GT(level["choices"].get<int>(), 0) << run;
    }
    EXPECT_EQ(Play(args).runs, runs) << "the same seeds play the same runs";
}

// A game leaves nothing behind for the next one in the same process: runs played
// one after the other here play as they do each in a process of its own.
TEST(BalanceBot, RunsInOneProcessPlayAsInFreshProcesses) {
    Played forked = Play("--layer 1 --strategy random --first-seed 3 --runs 2");
    ASSERT_EQ(forked.runs.size(), 2u);
    for (uint64_t seed : {3u, 4u}) {
        BalanceBot::Run run = BalanceBot::Play(BW_TEST_ASSETS, 1, BalanceBot::Strategy::Random, seed);
        EXPECT_EQ(run.ToJson(), forked.runs[seed - 3]) << "seed " << seed;
    }
}

TEST(BalanceBot, BadArgumentsAreRefusedWithUsage) {
    for (const char* args : {"--strategy greedy", "--layer 1 --strategy lucky", "--layer 0 --strategy random",
                             "--layer 1 --strategy random --runs ten"}) {
        Played played = Play(args);
        EXPECT_EQ(played.exitCode, 2) << args;
        EXPECT_TRUE(played.runs.empty()) << args;
    }
}

}  // namespace
}  // namespace bw
