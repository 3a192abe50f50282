#pragma once

#include <cstdint>

namespace bw {

// Game time and real time of the running engine. Game code reads it through the
// static accessors (Time::deltaTime() ...), which answer for the current engine.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall (a debugger, a dragged window) never becomes one giant step.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    // Fast-forward for tests and automation, far below what would stall a frame.
    static constexpr float kMaximumTimeScale = 100.0f;
    // A frame that would need more fixed steps drops the rest of its backlog, so a slow
    // machine or a huge time scale slows the game instead of hanging it.
    static constexpr int kMaximumFixedStepsPerFrame = 200;

    // Static facade over the current engine's clock.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();

    // Engine side.
    void BeginFrame(float realDelta);
    // Fixed steps due this frame; each call consumes one.
    bool TakeFixedStep();
    void SetInFixedStep(bool inFixed) { _inFixedStep = inFixed; }

    float DeltaTime() const { return _inFixedStep ? kFixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _inFixedStep ? _fixedTime : _time; }
    double UnscaledGameTime() const { return _unscaledTime; }
    double RealTime() const { return _realTime; }
    // The real time this frame was given, before any clamping (what a replay repeats).
    float RealDelta() const { return _realDelta; }
    float TimeScale() const { return _timeScale; }
    // Held inside 0..kMaximumTimeScale; NaN counts as 0.
    void SetScale(float scale) {
        _timeScale = scale > 0 ? (scale < kMaximumTimeScale ? scale : kMaximumTimeScale) : 0;
    }
    uint64_t FrameCount() const { return _frame; }

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _fixedTime = 0;
    double _unscaledTime = 0;
    double _realTime = 0;
    float _realDelta = 0;
    float _timeScale = 1;
    uint64_t _frame = 0;
    int _fixedStepsThisFrame = 0;
    bool _droppingBacklog = false;
    bool _inFixedStep = false;
};

}  // namespace bw
