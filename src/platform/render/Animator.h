#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/AnimatorController.h"

namespace bw {

// Plays an animator controller on its object: frame tracks set the sprite of
// the SpriteRenderer or Image beside it, transform tracks move, scale and turn
// the object relative to where it stood when the animator woke, colour tracks
// set the renderer's colour. Advances on game time after Update, so a trigger
// set in Update switches the state in the same frame. Put it on a child
// ("Brick" under the brick) when code also moves the object itself.
class Animator : public Component {
public:
    float speed = 1;

    // Loads a controller by resource path and enters its default state.
    // A missing or broken one logs once and leaves the object still.
    void SetController(std::string_view path);
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return _controller; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Jumps to a state by name, from its start.
    void Play(std::string_view state);

    const std::string& currentState() const { return _state; }
    // Time in the state over its length (grows past 1 while a looping state repeats).
    float normalizedTime() const;
    // Whether it is changing its object's picture or transform now.
    bool Drives() const;
    // Whether it alone changed the object this frame: nothing else moved the
    // object or its parent since the animator last set it.
    bool AnimatesAlone() const { return Drives() && !_movedByOthers; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Inspect(FieldList& out) const override;

private:
    void Enter(const AnimatorController::State& state);
    void CheckTransitions();
    bool Allows(const AnimatorController::Transition& t);
    void Apply();
    void RequestNextChange() const;
    struct Placement {
        Vec3 localPosition, localScale, parentPosition, parentScale;
        float localRotation = 0, parentRotation = 0;
        bool operator==(const Placement&) const = default;
    };
    Placement CurrentPlacement() const;
    void Restore();
    void Warn(std::string_view what) const;

    AnimatorControllerPtr _controller;
    std::string _state;
    const AnimatorController::State* _current = nullptr;  // `_state` in `_controller`
    float _time = 0;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, bool, std::less<>> _triggers;
    Vec3 _basePosition, _baseScale{1, 1, 1};
    float _baseRotation = 0;
    bool _baseTaken = false;
    Placement _placed;  // as the last LateUpdate left it
    bool _movedByOthers = true;
};

}  // namespace bw
