/*
 * Turns the JSON resource of tower kinds into a map from kind name to look. LoadAll parses the
 * text and hands each entry to ReadLook, which throws on bad data. Errors are caught at two
 * levels: one around each kind, so a bad entry costs just itself, and one around the whole
 * document, so callers get a log line and a shorter or empty map instead of an exception.
 */
#include "battle/TowerLook.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "battle/TemplateData.h"
#include "platform/engine/Resources.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

TowerLook ReadLook(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a kind must be an object");
    TowerLook look;
    look.range = TemplateData::ReadVec2(j, "range", look.range);
    look.offset = TemplateData::ReadVec2(j, "offset", look.offset);
    // Missing keys keep the struct's defaults, so this rejects explicit values such as a width of
    // 0.
    if (look.range.x <= 0 || look.range.y <= 0) throw std::runtime_error("\"range\" must be positive");
    look.bullet = j.value("bullet", "");
    look.label = j.value("label", "");
    look.openPicture = j.value("openPicture", "");
    if (std::string shot = j.value("sound", ""); !shot.empty()) look.shot = AudioClip::Load(shot);
    return look;
}

}  // namespace

std::map<std::string, TowerLook> TowerLook::LoadAll() {
    std::map<std::string, TowerLook> looks;
    auto text = Resources::Text(kResource);
    if (!text) {
        Debug::LogError(std::string("towers: ") + kResource +
                        ".json is missing; towers keep one-cell ranges");
        return looks;
    }
    try {
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("the document must be an object of kinds");
        for (const auto& [kind, data] : doc.items()) {
            try {
                // The right side runs first, so a throw in ReadLook leaves no half-filled entry
                // for the kind.
                looks[kind] = ReadLook(data);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("towers: ") + kResource + ".json, kind \"" + kind +
                                "\": " + e.what());
            }
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("towers: ") + kResource + ".json: " + e.what());
    }
    return looks;
}

}  // namespace bw
