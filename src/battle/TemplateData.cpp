/*
 * Checks the form of template data members before converting them, so that a wrong value is
 * reported by its key.
 */
#include "battle/TemplateData.h"

#include <stdexcept>
#include <string>

namespace bw {

namespace {
std::runtime_error Bad(const char* key, const char* form) {
    return std::runtime_error(std::string("\"") + key + "\" must be " + form);
}
}  // namespace

Vec2 TemplateData::ReadVec2(const nlohmann::json& j, const char* key, Vec2 def) {
    if (!j.contains(key)) return def;
    // A member that is present but null does not count as absent: it fails the check below and
    // throws.
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) throw Bad(key, "[x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

Color TemplateData::ReadColor(const nlohmann::json& j, const char* key, Color def) {
    if (!j.contains(key)) return def;
    const auto& v = j.at(key);
    // The size is tested before any indexing, since reading past the end of a const json array is
    // undefined.
    if (!v.is_array() || v.size() != 4) throw Bad(key, "[r, g, b, a]");
    for (const auto& c : v)
        if (!c.is_number()) throw Bad(key, "[r, g, b, a]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

float TemplateData::Positive(const nlohmann::json& j, const char* key, float def) {
    if (!j.contains(key)) return def;
    // The sign is tested after conversion to float, so a number too small for a float, such as
    // 1e-50, becomes 0 and is refused.
    if (!j.at(key).is_number() || j.at(key).get<float>() <= 0) throw Bad(key, "a number above 0");
    return j.at(key).get<float>();
}

}  // namespace bw
