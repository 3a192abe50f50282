#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace bw {

// Reading the members of the battle's template data files. Each throws
// std::runtime_error naming the member and the form it must have; an absent
// member gives the default.
struct TemplateData {
    static Vec2 ReadVec2(const nlohmann::json& j, const char* key, Vec2 def);
    static Color ReadColor(const nlohmann::json& j, const char* key, Color def);
    // A number above 0.
    static float Positive(const nlohmann::json& j, const char* key, float def);
};

}  // namespace bw
