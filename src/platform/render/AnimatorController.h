#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace bw {

// An animation state machine loaded from JSON ("Anim/Tower/Row" ->
// assets/Anim/Tower/Row.json):
//   { "parameters": { "attack": "trigger", "cracked": "bool" },
//     "defaultState": "idle",
//     "states": { "idle": { "length": 1, "loop": true,
//                           "frames": ["Art/Tower/row_a", "Art/Tower/row_b"],
//                           "tracks": { "scale": [[0, 1, 1], [0.5, 1.1, 1.1], [1, 1, 1]] } } },
//     "transitions": [ { "from": "idle", "to": "attack", "trigger": "attack" },
//                      { "from": "attack", "to": "idle", "exitTime": 1 },
//                      { "from": "any", "to": "crack", "bool": "cracked", "value": true } ] }
// Frames share the state's length evenly. Track keys are [seconds, values...]:
// scale (x, y, times the object's own scale), rotation (degrees, added),
// offset (x, y, added to the local position), color (r, g, b, a, on the
// renderer). Immutable once loaded, shared by every animator that uses it.
class AnimatorController {
public:
    enum class ParameterType { Bool, Trigger };
    struct Key {
        float time;
        std::vector<float> values;
    };
    struct Track {
        enum class Property { Scale, Rotation, Offset, Color } property;
        std::vector<Key> keys;
        // The values at a time in the state (linear between keys, held at the
        // ends); the property's count of them, the rest 0.
        std::array<float, 4> Sample(float t) const;
    };
    struct State {
        std::string name;
        float length = 1;
        bool loop = true;
        std::vector<SpritePtr> frames;
        std::vector<Track> tracks;
    };
    struct Transition {
        std::string from;  // "any" for every state
        std::string to;
        std::string trigger;
        std::string boolName;
        bool boolValue = true;
        std::optional<float> exitTime;  // normalised time of `from` after which it may leave
        // `from` (null for "any") and `to` in this controller, so the animator
        // compares states without their names.
        const State* fromState = nullptr;
        const State* toState = nullptr;
    };

    AnimatorController() = default;
    // Its transitions point into its own states.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // Null after logging once (missing file, bad JSON, or a broken reference).
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    // From JSON text; null with `error` set. `where` names the source in messages.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string_view where,
                                                           std::string& error);

    const std::string& defaultState() const { return _default; }
    const State* FindState(std::string_view name) const;
    const std::vector<Transition>& transitions() const { return _transitions; }
    std::optional<ParameterType> Parameter(std::string_view name) const;
    const std::map<std::string, ParameterType, std::less<>>& parameters() const { return _parameters; }

private:
    std::string _default;
    std::map<std::string, State, std::less<>> _states;
    std::vector<Transition> _transitions;
    std::map<std::string, ParameterType, std::less<>> _parameters;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace bw
