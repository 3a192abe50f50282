/*
 * Reads and writes the remembered window size as a small JSON object. Load checks in stages, text,
 * then structure, then range, and a failure at any of them gives the caller nullopt. A file that
 * was read but refused also goes through KeepAside, which tries to move it out of the way and logs
 * why. Save does no range check of its own.
 */
#include "platform/window/WindowSettings.h"

#include <cstdint>
#include <string>

#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/os/SafeJson.h"

namespace bw {

namespace {

bool InRange(const nlohmann::json& side) {
    // A number written as 800.0 is refused too, since it parses as floating point.
    if (!side.is_number_integer()) return false;
    // Non-negative numbers parse as unsigned, and are compared at full width before any narrowing
    // to int.
    if (side.is_number_unsigned())
        return side.get<uint64_t>() <= uint64_t(WindowSettings::kMaxSide) &&
               side.get<uint64_t>() >= uint64_t(WindowSettings::kMinSide);
    const int64_t value = side.get<int64_t>();
    return value >= WindowSettings::kMinSide && value <= WindowSettings::kMaxSide;
}

void KeepAside(const std::filesystem::path& file, const std::string& why) {
    Files folder(file.parent_path());
    std::string keptAs;
    if (folder.MoveAside(file.filename().string(), keptAs))
        Debug::LogWarning("window settings " + file.string() + " " + why + "; kept as " + keptAs +
                          ", using the default size");
    else
        Debug::LogWarning("window settings " + file.string() + " " + why + "; using the default size");
}

}  // namespace

std::optional<WindowSettings::Size> WindowSettings::Load(const std::filesystem::path& file) {
    Files folder(file.parent_path());
    std::optional<std::string> text = folder.ReadText(file.filename().string());
    if (!text) return std::nullopt;
    SafeJson::Error fault;
    std::optional<nlohmann::json> j = SafeJson::Parse(*text, fault);
    if (!j || !j->is_object() || !j->contains("width") || !j->contains("height")) {
        KeepAside(file, "are unreadable");
        return std::nullopt;
    }
    if (!InRange((*j)["width"]) || !InRange((*j)["height"])) {
        KeepAside(file, "hold a size outside " + std::to_string(kMinSide) + ".." + std::to_string(kMaxSide));
        return std::nullopt;
    }
    // Both values are now known to lie in 120..8192, so neither is cut short by int.
    return Size{(*j)["width"].get<int>(), (*j)["height"].get<int>()};
}

bool WindowSettings::Save(const std::filesystem::path& file, Size size) {
    Files folder(file.parent_path());
    return folder.WriteTextAtomic(
        file.filename().string(),
        nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() + "\n");
}

}  // namespace bw
