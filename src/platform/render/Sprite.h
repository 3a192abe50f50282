#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace bw {

// A picture resource ("Art/UI/Button" -> assets/Art/UI/Button.svg or .png).
// Immutable and shared: the renderers rasterise it at the pixel size they draw
// it at and cache the result, so vector art stays sharp on any screen.
class Sprite {
public:
    static constexpr float kPixelsPerUnit = 100;  // 100 art pixels make one world unit

    // The sprite at a resource path, or null after logging once that it is
    // missing or cannot be decoded. Loads are cached per file.
    static std::shared_ptr<const Sprite> Load(std::string_view path);

    Sprite(std::string path, std::filesystem::path file, std::string data, bool vector, Vec2 pixelSize);

    const std::string& path() const { return _path; }
    const std::filesystem::path& file() const { return _file; }
    // The file's bytes (SVG text or PNG data).
    const std::string& data() const { return _data; }
    bool isVector() const { return _vector; }
    // Natural size in art pixels.
    Vec2 pixelSize() const { return _pixelSize; }
    // Size in world units at scale 1.
    Vec2 worldSize() const { return _pixelSize / kPixelsPerUnit; }
    // Unique per loaded sprite; the renderers key their caches on it.
    uint64_t id() const { return _id; }

private:
    std::string _path;
    std::filesystem::path _file;
    std::string _data;
    bool _vector;
    Vec2 _pixelSize;
    uint64_t _id;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace bw
