#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Physics2D.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"

namespace bw {

class PrefsStore;
class Files;

// A part of the program that takes part in the frame outside the scene: input
// devices (step 1) and drawing (step 5).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnRender() {}
};

// Owns the scene and the services the scene runs on, and runs one frame at a time.
// Exactly one engine is current at a time; the static facades (Time, Random,
// Prefs, Resources, Destroy ...) act on it.
class Engine {
public:
    struct Options {
        std::filesystem::path assets = "assets";
        uint64_t seed = 1;
        // Headless runs and tests use a wall clock that moves with the frames.
        bool simulatedClock = true;
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame, in this order (the game's rules rely on it):
    //  1. input: pointer callbacks on colliders and the UI event system;
    //  2. fixed steps, as many as the accumulated game time allows:
    //     FixedUpdate, then trigger detection with enter/exit callbacks;
    //  3. Start of components enabled since the last frame, then Update;
    //  4. timed sequences and delayed calls whose wait is over;
    //  5. LateUpdate, drawing, sequences waiting for the end of the frame;
    //  6. deferred destruction, last, so that everything above still sees the
    //     objects destroyed during this frame.
    void Frame(float realDelta);

    World& world() { return *_world; }
    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Scheduler& scheduler() { return *_scheduler; }
    Physics2D& physics() { return _physics; }
    Random& random() { return _random; }
    WallClock& clock() { return *_clock; }
    // Null when the engine runs on the system clock.
    SimulatedClock* simulatedClock() { return _simulatedClock; }
    Resources& resources() { return _resources; }
    Templates& templates() { return _templates; }

    // Null until the app (or a test) opens them.
    PrefsStore* prefs() { return _prefs.get(); }
    void SetPrefs(std::unique_ptr<PrefsStore> prefs);
    Files* files() { return _files.get(); }
    void SetFiles(std::unique_ptr<Files> files);

    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // Something on screen changes again after this much game time (an
    // animation's next frame); a waiting window loop wakes up for it. Requests
    // last for the frame they are made in.
    void RequestFrameIn(double gameSeconds);
    // Real seconds until the earliest request of the last frame; infinity
    // without one or while time stands still.
    double SecondsToRequestedFrame() const;

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    Time _time;
    Random _random;
    Physics2D _physics;
    Resources _resources;
    Templates _templates;
    std::unique_ptr<WallClock> _clock;
    SimulatedClock* _simulatedClock = nullptr;
    std::unique_ptr<PrefsStore> _prefs;
    std::unique_ptr<Files> _files;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<World> _world;
    std::vector<EngineSystem*> _systems;
    bool _quitRequested = false;
    double _requestedFrameIn = std::numeric_limits<double>::infinity();  // game seconds
};

}  // namespace bw
