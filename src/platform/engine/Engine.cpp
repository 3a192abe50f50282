/*
 * Owns the clock, scheduler, world and services, and drives them through one frame at a time.
 * Frame fixes the order that game code relies on: input, fixed steps with physics, starts and
 * updates, due sequences, late updates, rendering, end-of-frame sequences, then destruction. A
 * single global pointer makes the engine reachable from code that holds no reference to it.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/store/PrefsStore.h"

namespace bw {

namespace {
Engine* g_current = nullptr;  // the one running engine; set for its lifetime
}

Engine::Engine(Options options) : _random(options.seed), _resources(options.assets) {
    if (g_current) throw std::logic_error("only one engine may run at a time");
    g_current = this;
    if (options.simulatedClock) {
        auto clock = std::make_unique<SimulatedClock>(SystemClock().NowTicks(), _time);
        // The plain pointer is taken before ownership moves to _clock, which keeps the object
        // alive.
        _simulatedClock = clock.get();
        _clock = std::move(clock);
    } else {
        _clock = std::make_unique<SystemClock>();
    }
    _scheduler = std::make_unique<Scheduler>(_time);
    _world = std::make_unique<World>(*this);
}

Engine::~Engine() {
    // The world goes first, while the scheduler, the preferences and the global pointer still
    // exist for anything its teardown calls.
    _world.reset();
    _scheduler.reset();
    _prefs.reset();  // commits what is pending
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::SetPrefs(std::unique_ptr<PrefsStore> prefs) { _prefs = std::move(prefs); }
void Engine::SetFiles(std::unique_ptr<Files> files) { _files = std::move(files); }

void Engine::AddSystem(EngineSystem& system) {
    // Adding a system twice has no effect, so it gets its callbacks once per frame.
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) { std::erase(_systems, &system); }

void Engine::RequestFrameIn(double gameSeconds) {
    // The earliest request wins, and a negative delay counts as 0.
    _requestedFrameIn = std::min(_requestedFrameIn, std::max(0.0, gameSeconds));
}

// Converts game time to real time: 0.5 game seconds at time scale 2 are 0.25 real seconds.
// Infinity means no request, or a stopped game clock that would never reach it; the scale test
// also prevents a division by zero.
double Engine::SecondsToRequestedFrame() const {
    if (_requestedFrameIn == std::numeric_limits<double>::infinity()) return _requestedFrameIn;
    if (_time.TimeScale() <= 0) return std::numeric_limits<double>::infinity();
    return _requestedFrameIn / _time.TimeScale();
}

void Engine::Frame(float realDelta) {
    _time.BeginFrame(realDelta);
    // Cleared before any callback runs, so requests made during this frame survive to its end and
    // those from earlier frames must be repeated.
    _requestedFrameIn = std::numeric_limits<double>::infinity();

    // Indexing stays valid if a callback adds a system and the vector reallocates.
    for (size_t i = 0; i < _systems.size(); ++i) _world->Guard("input", [&] { _systems[i]->OnInput(); });

    // One frame may take several fixed steps or none. Physics follows the fixed updates, so it
    // tests the positions they have just set.
    while (_time.TakeFixedStep()) {
        _time.SetInFixedStep(true);
        _world->RunFixedUpdate();
        _physics.Step();
        _time.SetInFixedStep(false);
    }

    _world->RunStartAndUpdate();
    _scheduler->ResumeDue();

    _world->RunLateUpdate();
    for (size_t i = 0; i < _systems.size(); ++i) _world->Guard("render", [&] { _systems[i]->OnRender(); });
    _scheduler->ResumeEndOfFrame();

    _world->RunDestruction();
}

}  // namespace bw
