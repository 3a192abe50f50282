#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class GameObject;

void to_json(nlohmann::ordered_json& j, const Vec2& v);
void to_json(nlohmann::ordered_json& j, const Vec3& v);
void to_json(nlohmann::ordered_json& j, const Color& c);
void to_json(nlohmann::ordered_json& j, const Rect& r);

// Collects a component's fields for the automation driver:
//     void Inspect(FieldList& out) const override { out.Field("stepNum", _stepNum); }
class FieldList {
public:
    explicit FieldList(nlohmann::ordered_json& fields) : _fields(fields) {}

    template <class T>
    void Field(std::string_view name, const T& value) {
        _fields[std::string(name)] = value;
    }
    // A reference prints as the target's scene path, or null when it is gone.
    template <class T>
    void Field(std::string_view name, const Ref<T>& ref) {
        _fields[std::string(name)] = ref ? RefPath(ref.Get()) : nlohmann::ordered_json();
    }
    void Field(std::string_view name, nlohmann::ordered_json value) {
        _fields[std::string(name)] = std::move(value);
    }

    nlohmann::ordered_json& Raw() { return _fields; }

private:
    static nlohmann::ordered_json RefPath(const Object* target);
    nlohmann::ordered_json& _fields;
};

}  // namespace bw
