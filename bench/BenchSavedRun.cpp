#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/store/PrefsStore.h"
#include "round/SavedGameProgress.h"

namespace {

using namespace bw;

SavedRun Board(int generation) {
    SavedRun run{2, generation, 3, 7, 7, {}};
    const char* types[] = {"row", "3by3", "column", "slow", "treasure"};
    for (int i = 0; i < 49; ++i)
        run.cells.push_back(
            {i % 7 ? BrickType::NORMAL : BrickType::Ice, (i + generation) % 4, types[i % 5], i % 7 != 0});
    return run;
}

// Budget: under 5 ms for the save at the start of a level: the whole 7 x 7
// board and the run (298 keys), one transaction, synchronous=FULL.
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

}  // namespace
