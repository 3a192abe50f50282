#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace bw {
namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
};

// One frame of the whole engine with 1,000 live objects that each have an Update.
void BM_EngineFrame1000Updates(benchmark::State& state) {
    Engine::Options options;
    options.assets = BW_BENCH_ASSETS;
    Engine engine(options);
    for (int i = 0; i < 1000; ++i) engine.world().Create("Spinner").AddComponent<Spinner>();
    engine.Frame(1.0f / 60);  // Start
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrame1000Updates)->Unit(benchmark::kMicrosecond);

Coroutine Tick(Component&) {
    for (;;) co_await Wait::Seconds(0.05f);
}

// The sequence step with 1,000 waiting sequences.
void BM_EngineFrame1000Sequences(benchmark::State& state) {
    Engine::Options options;
    options.assets = BW_BENCH_ASSETS;
    Engine engine(options);
    for (int i = 0; i < 1000; ++i) {
        auto& s = engine.world().Create("Ticker").AddComponent<Spinner>();
        s.StartCoroutine(Tick(s));
    }
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_EngineFrame1000Sequences)->Unit(benchmark::kMicrosecond);

struct Holder : Component {};

// Frames of `step` over state.range(0) sequences that each wait 0.05 s, so
// every third frame all of them are due at once; one item per sequence and frame.
template <class Step>
void TickerFrames(benchmark::State& state, Step step) {
    Engine::Options options;
    options.assets = BW_BENCH_ASSETS;
    Engine engine(options);
    auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& h = engine.world().Create("Holder").AddComponent<Holder>();
        h.StartCoroutine(Tick(h));
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state) step(engine);
    state.SetItemsProcessed(state.iterations() * n);
}

// The scheduler's own steps as the number of waiting sequences grows; the time
// per sequence should stay flat (the items-per-second figure).
void BM_SchedulerFrame(benchmark::State& state) {
    TickerFrames(state, [](Engine& engine) {
        engine.time().BeginFrame(1.0f / 60);
        engine.scheduler().ResumeDue();
        engine.scheduler().ResumeEndOfFrame();
    });
}
BENCHMARK(BM_SchedulerFrame)
    ->Arg(1 << 10)
    ->Arg(1 << 14)
    ->Arg(1 << 16)
    ->Arg(1 << 18)
    ->Unit(benchmark::kMicrosecond);

// The same sequences in whole engine frames: adds the world's passes over
// every object, which see each of their components once a frame.
void BM_SchedulerWholeFrame(benchmark::State& state) {
    TickerFrames(state, [](Engine& engine) { engine.Frame(1.0f / 60); });
}
BENCHMARK(BM_SchedulerWholeFrame)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
