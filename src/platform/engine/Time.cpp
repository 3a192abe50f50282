/*
 * Advances the game, unscaled and real clocks once per frame and hands out the fixed steps that
 * game time has made due. BeginFrame has to come before the frame's TakeFixedStep calls, as it
 * moves the time they catch up with and resets their count.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"

namespace bw {

float Time::deltaTime() { return Engine::Current().time().DeltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().time().UnscaledDeltaTime(); }
float Time::time() { return static_cast<float>(Engine::Current().time().GameTime()); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().UnscaledGameTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().RealTime()); }
float Time::timeScale() { return Engine::Current().time().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().time().SetScale(scale); }
uint64_t Time::frameCount() { return Engine::Current().time().FrameCount(); }

void Time::BeginFrame(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    _realDelta = realDelta;
    ++_frame;
    _fixedStepsThisFrame = 0;
    _realTime += realDelta;
    // Only _realTime takes a stall in full: after a 2 s frame at scale 1 it grows by 2, the other
    // two clocks by 1/3.
    _unscaledDeltaTime = std::min(realDelta, kMaximumDeltaTime);
    _unscaledTime += _unscaledDeltaTime;
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
}

bool Time::TakeFixedStep() {
    // Fixed time trails game time; a step is due while it lags by a whole step.
    if (_fixedTime + kFixedDeltaTime > _time + 1e-9) {
        _droppingBacklog = false;
        return false;
    }
    if (_fixedStepsThisFrame == kMaximumFixedStepsPerFrame) {
        if (!_droppingBacklog)
            Debug::LogWarning("the fixed steps fall behind by " +
                              std::to_string(static_cast<int64_t>((_time - _fixedTime) / kFixedDeltaTime)) +
                              "; that backlog is dropped, game time runs slower than asked");
        _droppingBacklog = true;
        _fixedTime = _time;
        return false;
    }
    ++_fixedStepsThisFrame;
    _fixedTime += kFixedDeltaTime;
    return true;
}

}  // namespace bw
