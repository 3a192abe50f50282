/*
 * Builds animation state machines from JSON files and samples their tracks. Load finds the file,
 * hands its text to Parse and caches the result per path, null included when the file is broken.
 * Parse reads parameters and states before transitions, because each transition is checked against
 * both and keeps pointers to its states. A fault thrown on the way becomes an error text at the
 * end of Parse, and no partly built controller gets out. Animators rely on what Parse has checked:
 * lengths above zero, tracks with keys and a default state that exists.
 */
#include "platform/render/AnimatorController.h"

#include <map>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"
#include "platform/os/SafeJson.h"

namespace bw {

namespace {

using Json = nlohmann::json;

constexpr float kLongest = 3600;  // seconds: no state or key of an animation lasts longer

// Values each key must hold after its time. ReadTrack enforces it, so Sample can pair the values
// of two keys by index.
size_t ValueCount(AnimatorController::Track::Property p) {
    switch (p) {
        case AnimatorController::Track::Property::Scale:
            return 2;
        case AnimatorController::Track::Property::Rotation:
            return 1;
        case AnimatorController::Track::Property::Offset:
            return 2;
        case AnimatorController::Track::Property::Color:
            return 4;
    }
    return 0;
}

std::optional<AnimatorController::Track::Property> PropertyNamed(const std::string& name) {
    using P = AnimatorController::Track::Property;
    if (name == "scale") return P::Scale;
    if (name == "rotation") return P::Rotation;
    if (name == "offset") return P::Offset;
    if (name == "color") return P::Color;
    return std::nullopt;
}

// Caught in Parse together with the range errors of SafeJson and the JSON library's own type
// errors.
struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

AnimatorController::Track ReadTrack(const std::string& state, const std::string& name, const Json& keys) {
    auto property = PropertyNamed(name);
    if (!property)
        throw Fail("state \"" + state + "\" has an unknown track \"" + name +
                   "\" (scale, rotation, offset, color)");
    // Sample reads the first and last key without a test, so an empty list must not get through.
    if (!keys.is_array() || keys.empty())
        throw Fail("track \"" + name + "\" of \"" + state + "\" needs a list of keys");
    AnimatorController::Track track{*property, {}};
    for (auto& k : keys) {
        if (!k.is_array() || k.size() != ValueCount(*property) + 1)
            throw Fail("a key of track \"" + name + "\" of \"" + state + "\" needs [time, " +
                       std::to_string(ValueCount(*property)) + " values]");
        const std::string what = "a key of track \"" + name + "\"";
        AnimatorController::Key key{SafeJson::FloatValue(k[0], what, 0, kLongest), {}};
        for (size_t i = 1; i < k.size(); ++i)
            key.values.push_back(SafeJson::FloatValue(k[i], what, -1e6f, 1e6f));
        track.keys.push_back(std::move(key));
    }
    // Sample needs ascending times. Stable order lets two keys at the same time make a jump: with
    // values 1 then 2 at 0.5, time 0.5 gives 1 and any later moment starts from 2.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return track;
}

}  // namespace

std::array<float, 4> AnimatorController::Track::Sample(float t) const {
    std::array<float, 4> out{};
    auto held = [&](const Key& k) {
        std::copy_n(k.values.begin(), std::min(k.values.size(), out.size()), out.begin());
        return out;
    };
    if (t <= keys.front().time) return held(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        float f = span > 0 ? (t - a.time) / span : 1;
        for (size_t j = 0; j < std::min(a.values.size(), out.size()); ++j)
            out[j] = a.values[j] + (b.values[j] - a.values[j]) * f;
        return out;
    }
    return held(keys.back());
}

// The pointer stays valid as long as the controller: map nodes do not move, and the states are not
// changed after Parse.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    auto it = _states.find(name);
    return it == _states.end() ? nullptr : &it->second;
}

std::optional<AnimatorController::ParameterType> AnimatorController::Parameter(std::string_view name) const {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return std::nullopt;
    return it->second;
}

AnimatorControllerPtr AnimatorController::Parse(std::string_view text, std::string_view where,
                                                std::string& error) {
    SafeJson::Error fault;
    std::optional<Json> parsed = SafeJson::Parse(text, fault);
    if (!parsed || !parsed->is_object()) {
        error = "animator " + std::string(where) + " is not a JSON object" +
                (parsed ? "" : " (" + fault.Describe() + ")");
        return nullptr;
    }
    const Json& j = *parsed;
    auto controller = std::make_shared<AnimatorController>();
    try {
        // Held in a named copy because items() only refers to its object, and a temporary could be
        // gone during the loop.
        const Json parameters = j.value("parameters", Json::object());
        for (auto& [name, type] : parameters.items()) {
            std::string t = type.is_string() ? type.get<std::string>() : "";
            if (t != "bool" && t != "trigger")
                throw Fail("parameter \"" + name + "\" must be \"bool\" or \"trigger\"");
            controller->_parameters[name] = t == "bool" ? ParameterType::Bool : ParameterType::Trigger;
        }
        const Json states = j.value("states", Json::object());
        if (!states.is_object() || states.empty()) throw Fail("it has no states");
        for (auto& [name, s] : states.items()) {
            State state;
            state.name = name;
            // A length of 0 becomes 0.001, since the animator divides by it.
            state.length = std::max(0.001f, SafeJson::Float(s, "length", 1.0f, 0, kLongest));
            state.loop = s.value("loop", true);
            const Json frames = s.value("frames", Json::array());
            for (auto& frame : frames) {
                SpritePtr sprite = frame.is_string() ? Sprite::Load(frame.get<std::string>()) : nullptr;
                // Dropped frames leave the others to share the length: three loaded out of four
                // last a third each.
                if (sprite) state.frames.push_back(sprite);  // a missing frame was logged by the load
            }
            const Json tracks = s.value("tracks", Json::object());
            for (auto& [track, keys] : tracks.items()) state.tracks.push_back(ReadTrack(name, track, keys));
            controller->_states[name] = std::move(state);
        }
        // States sit in a map, so without "defaultState" the first name in sorted order is taken,
        // not the first in the file: "attack" before "idle".
        controller->_default = j.value("defaultState", controller->_states.begin()->first);
        if (!controller->FindState(controller->_default))
            throw Fail("the default state \"" + controller->_default + "\" does not exist");
        const Json transitions = j.value("transitions", Json::array());
        for (auto& t : transitions) {
            Transition tr;
            tr.from = t.value("from", "any");
            tr.to = t.value("to", "");
            tr.trigger = t.value("trigger", "");
            tr.boolName = t.value("bool", "");
            tr.boolValue = t.value("value", true);
            // Left unset when absent, because 0 is a real exit time that lets the transition leave
            // at once. It counts lengths of the state, not seconds.
            if (t.contains("exitTime")) tr.exitTime = SafeJson::Float(t, "exitTime", 0, 0, kLongest);
            if (!controller->FindState(tr.to))
                throw Fail("a transition goes to the unknown state \"" + tr.to + "\"");
            if (tr.from != "any" && !controller->FindState(tr.from))
                throw Fail("a transition leaves the unknown state \"" + tr.from + "\"");
            if (!tr.trigger.empty() && controller->Parameter(tr.trigger) != ParameterType::Trigger)
                throw Fail("a transition uses \"" + tr.trigger + "\", which is not a trigger parameter");
            if (!tr.boolName.empty() && controller->Parameter(tr.boolName) != ParameterType::Bool)
                throw Fail("a transition uses \"" + tr.boolName + "\", which is not a bool parameter");
            if (tr.trigger.empty() && tr.boolName.empty() && !tr.exitTime)
                throw Fail("a transition to \"" + tr.to + "\" has no condition (trigger, bool or exitTime)");
            // Taken only now that every state is in the map; null stands for "any", and the
            // animator compares these pointers.
            tr.fromState = tr.from == "any" ? nullptr : controller->FindState(tr.from);
            tr.toState = controller->FindState(tr.to);
            controller->_transitions.push_back(std::move(tr));
        }
    } catch (const std::exception& e) {
        error = "animator " + std::string(where) + ": " + e.what();
        return nullptr;
    }
    return controller;
}

AnimatorControllerPtr AnimatorController::Load(std::string_view path) {
    // Controllers are read-only once parsed, so every animator of a path shares one.
    static std::map<std::string, AnimatorControllerPtr, std::less<>> loaded;
    Resources& resources = Engine::Current().resources();
    // The root is part of the key, so the same path under another root is loaded anew.
    std::string key = resources.Root().string() + '|' + std::string(path);
    // A hit may be null: the file was broken before, and is not read or logged again.
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    auto file = resources.Locate(path, {".json"});
    if (!file) {
        // Not cached, so a later call looks for the file again.
        resources.ReportMissing(path, "animator");
        return nullptr;
    }
    auto text = resources.ReadFile(*file);
    std::string error;
    AnimatorControllerPtr controller = text ? Parse(*text, file->string(), error) : nullptr;
    if (!controller)
        Debug::LogError((text ? error : "animator " + file->string() + " cannot be read") +
                        "; the object stays still");
    loaded[key] = controller;  // a broken file is reported once, like a missing one
    return controller;
}

}  // namespace bw
