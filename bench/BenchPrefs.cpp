#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/os/Log.h"
#include "platform/store/PrefsStore.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = "/tmp/brickwave-bench-XXXXXX";
        // mkdtemp overwrites the X's inside the string's own buffer, so after this call `pattern`
        // holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::unique_ptr<bw::PrefsStore> OpenStore(const BenchFolder& folder) {
    std::string error;
    auto store = bw::PrefsStore::Open(folder.Path() / "prefs.db", error);
    if (!store) throw std::runtime_error(error);
    return store;
}

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("BlockType" + std::to_string(i));
    return keys;
}

// Budget: 10,000 reads well under 1 ms (the stamina timer and HUDs read every frame).
void BM_Prefs10kReads(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(folder);
    auto keys = Keys(400);
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    store->Flush();
    for (auto _ : state) {
        long long sum = 0;
        // The index wraps over the 400 keys, so each key is read 25 times per iteration.
        for (int i = 0; i < 10'000; ++i) sum += store->GetInt(keys[static_cast<size_t>(i) % keys.size()]);
        // Uses the sum, so the compiler cannot drop the reads.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Prefs10kReads)->Unit(benchmark::kMicrosecond);

// Budget: under 5 ms for one committed transaction of 400 keys (a whole saved board).
void BM_PrefsFlush400Keys(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenStore(folder);
    auto keys = Keys(400);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new value each round means no key is set to what it already holds.
        ++round;
        for (const std::string& key : keys) store->SetInt(key, round);
        state.ResumeTiming();
        if (!store->Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_PrefsFlush400Keys)->Unit(benchmark::kMicrosecond);

// What opening a store of N keys costs before the first frame can use it: the checks of the
// file (header, integrity, rows) and loading every value. A saved run is about 300 keys.
void BM_PrefsOpenChecked(benchmark::State& state) {
    BenchFolder folder;
    {
        auto store = OpenStore(folder);
        for (const std::string& key : Keys(static_cast<int>(state.range(0)))) store->SetString(key, "NORMAL");
        store->Flush();
    }
    for (auto _ : state) benchmark::DoNotOptimize(OpenStore(folder));
}
BENCHMARK(BM_PrefsOpenChecked)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
