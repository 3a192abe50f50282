#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/store/PrefsStore.h"
#include "round/SavedGameProgress.h"

namespace {

using namespace bw;

// Every cell differs from the previous generation's in kind, level, sprite type
// and ice: the most a save at the start of a level can change (only the
// positions, written and never read, stay as they were).
SavedRun Board(int generation) {
    SavedRun run{2, generation, 3, 7, 7, {}};
    const char* types[] = {"row", "3by3", "column", "slow", "treasure"};
    for (int i = 0; i < 49; ++i) {
        const int k = i + generation;
        run.cells.push_back({k % 2 ? BrickType::NORMAL : BrickType::Ice, k % 4, types[k % 5], k % 2 == 0});
    }
    return run;
}

// Budget: under 5 ms for the save at the start of a level: the whole 7 x 7
// board and the run (298 keys, 197 of them changed), one transaction,
// synchronous=FULL. The floor is one fdatasync of the write-ahead log.
void BM_SaveRun(benchmark::State& state) {
    std::string pattern = "/tmp/brickwave-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    {
        Engine::Options options;
        options.assets = BW_BENCH_ASSETS;
        Engine engine(options);
        std::string error;
        auto store = PrefsStore::Open(std::filesystem::path(pattern) / "prefs.sqlite", error);
        if (!store) throw std::runtime_error(error);
        engine.SetPrefs(std::move(store));
        int generation = 0;
        for (auto _ : state) benchmark::DoNotOptimize(SavedGameProgress::Write(Board(++generation)));
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_SaveRun)->Unit(benchmark::kMillisecond);

// The floor under BM_SaveRun: what the disk takes to make a commit's few pages
// durable: its two pages (8 KiB) rewritten in place in a 4 MiB file, then
// fdatasync, as the write-ahead log is reused after a checkpoint.
void BM_FdatasyncFloor(benchmark::State& state) {
    std::string pattern = "/tmp/brickwave-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    const std::string file = pattern + "/floor";
    const int fd = open(file.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + file);
    constexpr size_t kCommit = 2 * 4096, kSlots = 512;
    std::string bytes(kCommit, 'w');
    for (size_t i = 0; i < kSlots; ++i)
        if (pwrite(fd, bytes.data(), kCommit, static_cast<off_t>(i * kCommit)) < 0)
            throw std::runtime_error("cannot write " + file);
    fsync(fd);
    size_t slot = 0;
    for (auto _ : state) {
        if (pwrite(fd, bytes.data(), kCommit, static_cast<off_t>(slot++ % kSlots * kCommit)) < 0 ||
            fdatasync(fd) != 0)
            throw std::runtime_error("cannot sync " + file);
    }
    close(fd);
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_FdatasyncFloor)->Unit(benchmark::kMillisecond);

}  // namespace
