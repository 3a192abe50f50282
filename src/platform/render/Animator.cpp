/*
 * Steps an animation state machine once per LateUpdate and writes the result to the object. Each
 * step adds scaled game time, takes at most one transition, applies the state's frame and tracks,
 * and asks the engine for a frame when the picture will next change. A state is entered only
 * through Enter, which restarts the clock. Awake records the object's local placement as the base;
 * Apply computes from that base each time, so offsets do not pile up, and Restore returns to it.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/os/Debug.h"
#include "platform/render/AnimatedLook.h"

namespace bw {

void Animator::Awake() {
    _basePosition = transform().localPosition();
    _baseScale = transform().localScale();
    _baseRotation = transform().localRotation();
    _baseTaken = true;
    // SetController may have run before this; its state and time are then kept, and the tracks
    // start with the next Apply.
    if (_controller && !_current) Enter(*_controller->FindState(_controller->defaultState()));
}

void Animator::SetController(std::string_view path) { SetController(AnimatorController::Load(path)); }

void Animator::SetController(AnimatorControllerPtr controller) {
    // Restore reads the tracks of `_current`, which lives in the old controller, so it must run
    // before that controller is replaced and perhaps freed.
    Restore();
    _controller = std::move(controller);
    _state.clear();
    _current = nullptr;
    if (_controller) Enter(*_controller->FindState(_controller->defaultState()));
}

void Animator::Warn(std::string_view what) const {
    Debug::LogWarning("Animator on " + gameObject().Path() + ": " + std::string(what));
}

void Animator::SetBool(std::string_view name, bool value) {
    // Without a controller any name is accepted, so values can be set ahead of loading; an unknown
    // name warns like one of the wrong type.
    if (_controller && _controller->Parameter(name) != AnimatorController::ParameterType::Bool)
        return Warn("no bool parameter \"" + std::string(name) + "\"");
    _bools[std::string(name)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    if (_controller && _controller->Parameter(name) != AnimatorController::ParameterType::Trigger)
        return Warn("no trigger parameter \"" + std::string(name) + "\"");
    _triggers[std::string(name)] = true;
}

void Animator::ResetTrigger(std::string_view name) { _triggers.erase(std::string(name)); }

void Animator::Play(std::string_view state) {
    const auto* s = _controller ? _controller->FindState(state) : nullptr;
    if (!s) return Warn("no state \"" + std::string(state) + "\"");
    Enter(*s);
}

// Not wrapped for loops: 2.5 seconds in a state of length 1 gives 2.5, so an exit time of 2 waits
// for two rounds. Parse keeps lengths above zero.
float Animator::normalizedTime() const { return _current ? _time / _current->length : 0; }

void Animator::Enter(const AnimatorController::State& state) {
    _current = &state;
    _state = state.name;
    _time = 0;
    Apply();
}

// All the conditions given must hold. The trigger is tested last because passing it erases it; a
// later refusal would lose it.
bool Animator::Allows(const AnimatorController::Transition& t) {
    if (t.fromState && t.fromState != _current) return false;
    // An "any" transition with an exit time never re-enters the state it leads to, while one with
    // a trigger and no exit time may restart it.
    if (!t.fromState && t.toState == _current && t.exitTime) return false;
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
    if (!t.trigger.empty()) {
        auto it = _triggers.find(t.trigger);
        if (it == _triggers.end()) return false;
        _triggers.erase(it);  // a trigger is used up by the transition it fires
    }
    return true;
}

void Animator::CheckTransitions() {
    // One transition per frame at most, so chains cannot loop forever.
    for (auto& t : _controller->transitions()) {
        if (t.toState == _current && !t.fromState && t.trigger.empty())
            continue;  // a held bool does not restart
        if (Allows(t)) {
            Enter(*t.toState);
            return;
        }
    }
}

void Animator::LateUpdate() {
    if (!_current) return;
    // Compared before this step writes anything, so it shows changes made since the last
    // LateUpdate ended, the parent's included.
    _movedByOthers = CurrentPlacement() != _placed;
    _time += Time::deltaTime() * speed;
    CheckTransitions();
    Apply();
    RequestNextChange();
    _placed = CurrentPlacement();
}

Animator::Placement Animator::CurrentPlacement() const {
    Transform& t = transform();
    Placement p{t.localPosition(), t.localScale(), {}, {1, 1, 1}, t.localRotation(), 0};
    if (Transform* parent = t.parent()) {
        p.parentPosition = parent->position();
        p.parentScale = parent->lossyScale();
        p.parentRotation = parent->rotation();
    }
    return p;
}

bool Animator::Drives() const {
    if (!_current || !isActiveAndEnabled()) return false;
    return _current->loop || _time < _current->length;
}

void Animator::RequestNextChange() const {
    // Tracks change continuously; a state of frames alone changes at its next frame.
    const auto* s = _current;
    if (!s || !isActiveAndEnabled() || speed <= 0) return;
    if (!Drives()) {
        // A finished state still owes the frame that takes its exit.
        for (auto& t : _controller->transitions())
            if (t.exitTime && (t.fromState == s || !t.fromState)) return Engine::Current().RequestFrameIn(0);
        return;
    }
    if (!s->tracks.empty()) return Engine::Current().RequestFrameIn(0);
    if (s->frames.size() < 2) return;
    float step = s->length / static_cast<float>(s->frames.size());
    float t = s->loop ? std::fmod(_time, s->length) : _time;
    // Length 1, four frames, time 0.3: a step is 0.25, the next change is at 0.5, so the wait is
    // 0.2, or 0.1 at speed 2.
    float next = (std::floor(t / step) + 1) * step;
    Engine::Current().RequestFrameIn((next - t) / speed);
}

void Animator::Apply() {
    const auto* s = _current;
    if (!s) return;
    float t = s->loop ? std::fmod(_time, s->length) : std::min(_time, s->length);
    if (!s->frames.empty()) {
        size_t n = s->frames.size();
        // At the end of a state that does not loop `t` equals the length and the index would be
        // `n`; the minimum holds the last frame.
        size_t i = std::min(n - 1, static_cast<size_t>(t / s->length * static_cast<float>(n)));
        for (AnimatedLook* look : gameObject().GetComponents<AnimatedLook>()) look->ShowFrame(s->frames[i]);
    }
    Transform& tr = transform();
    // Frames can show before Awake, but tracks need the recorded base; without it they would
    // overwrite the object's own placement.
    if (!_baseTaken) return;
    Vec3 position = _basePosition, scale = _baseScale;
    float rotation = _baseRotation;
    for (auto& track : s->tracks) {
        auto v = track.Sample(t);
        switch (track.property) {
            case AnimatorController::Track::Property::Scale:
                scale = {_baseScale.x * v[0], _baseScale.y * v[1], _baseScale.z};
                break;
            case AnimatorController::Track::Property::Rotation:
                rotation = _baseRotation + v[0];
                break;
            case AnimatorController::Track::Property::Offset:
                position = _basePosition + Vec3{v[0], v[1], 0};
                break;
            case AnimatorController::Track::Property::Color: {
                Color c{v[0], v[1], v[2], v[3]};
                for (AnimatedLook* look : gameObject().GetComponents<AnimatedLook>()) look->Tint(c);
                break;
            }
        }
        // Only properties with a track are written, so other code keeps control of the rest.
        if (track.property == AnimatorController::Track::Property::Offset) tr.SetLocalPosition(position);
        if (track.property == AnimatorController::Track::Property::Scale) tr.SetLocalScale(scale);
        if (track.property == AnimatorController::Track::Property::Rotation) tr.SetLocalRotation(rotation);
    }
}

// Undoes only the transform tracks of the current state; the frame and tint stay as they were.
void Animator::Restore() {
    if (!_baseTaken || !_current) return;
    const auto* s = _current;
    for (auto& track : s->tracks) {
        if (track.property == AnimatorController::Track::Property::Offset)
            transform().SetLocalPosition(_basePosition);
        if (track.property == AnimatorController::Track::Property::Scale)
            transform().SetLocalScale(_baseScale);
        if (track.property == AnimatorController::Track::Property::Rotation)
            transform().SetLocalRotation(_baseRotation);
    }
}

void Animator::OnDisable() { Restore(); }

void Animator::Inspect(FieldList& out) const {
    out.Field("state", _state);
    out.Field("normalizedTime", normalizedTime());
    nlohmann::ordered_json bools = nlohmann::ordered_json::object();
    for (auto& [k, v] : _bools) bools[k] = v;
    out.Field("bools", std::move(bools));
}

}  // namespace bw
