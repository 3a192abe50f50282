#include "platform/render/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/engine/FileLoadCache.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

// Atomic, so sprites constructed on different threads still get different ids; counting starts at
// 1.
std::atomic<uint64_t> g_nextSpriteId{1};

// The value of `name="..."` in an element's text, where name stands alone
// (width, not stroke-width).
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A hit inside a longer name is skipped and the search resumes one character on: for
        // "width", the match in stroke-width="2" follows a '-', not a space.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (eq == std::string_view::npos || tag[eq] != '=') continue;
        size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

// A length in pixels ("120", "120px"); other units are left to the rasteriser.
std::optional<float> Pixels(std::string_view text) {
    // strtof needs a terminated string, which a view into the tag is not.
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    std::string_view unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    // Written as !(v > 0) so that NaN is refused too; infinity fails the upper limit.
    if (!(v > 0) || v > 1e5f) return std::nullopt;
    return v;
}

// The natural size of an SVG from its root element, read without drawing it
// (the renderers rasterise at the size they need, when it is first shown).
std::optional<Vec2> SvgSize(std::string_view svg) {
    size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = svg.substr(start, end - start);
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w && h) {
        auto pw = Pixels(*w), ph = Pixels(*h);
        // Rounded up to whole pixels: width="120.2px" gives 121.
        if (pw && ph) return Vec2{std::ceil(*pw), std::ceil(*ph)};
        return std::nullopt;
    }
    // One side alone, like a unit Pixels does not take ("50%"), yields nothing here, and Decode
    // then measures by drawing.
    if (w || h) return std::nullopt;
    auto box = Attribute(tag, "viewBox");
    if (!box) return std::nullopt;
    // The stream splits on whitespace only, so "0 0 64 32" gives 64 by 32, while "0,0,64,32" fails
    // at the first comma and falls back to drawing.
    std::istringstream in{std::string(*box)};
    float x = 0, y = 0, bw = 0, bh = 0;
    in >> x >> y >> bw >> bh;
    if (!in || !(bw > 0) || !(bh > 0)) return std::nullopt;
    return Vec2{std::ceil(bw), std::ceil(bh)};
}

// The size in a PNG's header chunk.
std::optional<Vec2> PngSize(const std::string& data) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature (8 bytes), chunk length (4) and type (4) come before the width at 16 and the
    // height at 20, hence at least 24 bytes.
    if (data.size() < 24 || std::memcmp(data.data(), kSignature, 8) != 0 || data.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Big-endian: bytes 00 00 01 40 give 320. Without the cast a byte above 0x7F could be
        // negative and would overwrite the higher bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// The size by drawing the picture once: for files whose header says too little.
std::optional<Vec2> DecodedSize(const std::string& data, bool vector) {
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!rw) return std::nullopt;  // SDL refuses an empty buffer
    SDL_Surface* surface = vector ? IMG_LoadSVG_RW(rw) : IMG_LoadTyped_RW(rw, 0, "PNG");
    SDL_RWclose(rw);
    std::optional<Vec2> size;
    if (surface && surface->w >= 1 && surface->h >= 1)
        size = Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    if (surface) SDL_FreeSurface(surface);
    return size;
}

SpritePtr Decode(std::string path, const std::filesystem::path& file, std::string data) {
    // A tool writing the file anew leaves it empty for a moment.
    if (data.empty()) {
        Debug::LogError("sprite " + file.string() +
                        " is empty; fix or re-export the file. Nothing is drawn in its place");
        return nullptr;
    }
    bool vector = file.extension() == ".svg";
    std::optional<Vec2> size = vector ? SvgSize(data) : PngSize(data);
    if (!size) size = DecodedSize(data, vector);
    if (!size) {
        Debug::LogError("sprite " + file.string() + " cannot be decoded (" + SDL_GetError() +
                        "); fix or re-export the file. Nothing is drawn in its place");
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(path), file, std::move(data), vector, *size);
}

}  // namespace

Sprite::Sprite(std::string path, std::filesystem::path file, std::string data, bool vector, Vec2 pixelSize)
    : _path(std::move(path)),
      _file(std::move(file)),
      _data(std::move(data)),
      _vector(vector),
      _pixelSize(pixelSize),
      _id(g_nextSpriteId++) {}

SpritePtr Sprite::Load(std::string_view path) {
    static FileLoadCache<Sprite> cache("sprite", {".svg", ".png"}, Decode);
    return cache.Load(path);
}

}  // namespace bw
