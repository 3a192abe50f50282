#pragma once

#include <filesystem>
#include <optional>

namespace bw {

// The remembered window size, "window.json" in the data folder: {"width":W,"height":H}.
// Written like every other file of the game (beside, synced, renamed); a damaged file is
// kept aside and sizes outside kMinSide..kMaxSide are refused, each with a log line.
class WindowSettings {
public:
    static constexpr int kMinSide = 120;
    static constexpr int kMaxSide = 8192;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // The remembered size, or nullopt (missing, damaged or out of range) for the default.
    static std::optional<Size> Load(const std::filesystem::path& file);
    // False (logged) when it could not be written; the earlier file is then kept.
    static bool Save(const std::filesystem::path& file, Size size);
};

}  // namespace bw
