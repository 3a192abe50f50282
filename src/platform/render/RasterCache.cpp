#include "platform/render/RasterCache.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace bw {

namespace {

// Bump when the entry layout or the rasteriser's output changes.
constexpr uint32_t kFormat = 2;
constexpr char kMagic[8] = {'B', 'W', 'R', 'A', 'S', 'T', 'E', 'R'};

struct Header {
    char magic[8];
    uint32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t pixelFormat;  // SDL's, always 4 bytes a pixel
    uint64_t sourceHash;
    uint64_t pixelHash;
};

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ULL; }

// FNV-1a over 8-byte words: quick enough for full-screen rasters, and any
// flipped byte shows.
uint64_t HashBytes(const unsigned char* p, size_t n) {
    uint64_t h = 0xcbf29ce484222325ULL ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = Mix(h, w);
    }
    for (; i < n; ++i) h = Mix(h, p[i]);
    return h;
}

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

uint64_t RasterCache::Hash(std::string_view bytes) {
    return HashBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::filesystem::path RasterCache::EntryFile(std::string_view source, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(Hash(source)),
                  width, height);
    return _folder / name;
}

SDL_Surface* RasterCache::Load(std::string_view source, int width, int height) const {
    if (!enabled() || width <= 0 || height <= 0) return nullptr;
    std::ifstream in(EntryFile(source, width, height), std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.width == 0 ||
        h.height == 0 || h.width > static_cast<uint32_t>(width) || h.height > static_cast<uint32_t>(height) ||
        h.sourceHash != Hash(source))
        return nullptr;
    if (SDL_BYTESPERPIXEL(h.pixelFormat) != 4 || SDL_ISPIXELFORMAT_INDEXED(h.pixelFormat)) return nullptr;
    width = static_cast<int>(h.width);
    height = static_cast<int>(h.height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, h.pixelFormat);
    if (!s) return nullptr;
    size_t row = static_cast<size_t>(width) * 4;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y)
        ok = static_cast<bool>(
            in.read(reinterpret_cast<char*>(pixels + y * s->pitch), static_cast<long>(row)));
    uint64_t hash = 0;
    if (ok) {
        hash = 0xcbf29ce484222325ULL;
        for (int y = 0; y < height; ++y) hash = Mix(hash, HashBytes(pixels + y * s->pitch, row));
    }
    // Exactly the header and the rows, nothing after them.
    if (!ok || hash != h.pixelHash || in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void RasterCache::Store(std::string_view source, int width, int height, const SDL_Surface& surface) const {
    if (!enabled() || surface.format->BytesPerPixel != 4 ||
        SDL_ISPIXELFORMAT_INDEXED(surface.format->format) || surface.w <= 0 || surface.h <= 0 ||
        surface.w > width || surface.h > height)
        return;
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.width = static_cast<uint32_t>(surface.w);
    h.height = static_cast<uint32_t>(surface.h);
    h.pixelFormat = surface.format->format;
    h.sourceHash = Hash(source);
    size_t row = static_cast<size_t>(surface.w) * 4;
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    h.pixelHash = 0xcbf29ce484222325ULL;
    for (int y = 0; y < surface.h; ++y)
        h.pixelHash = Mix(h.pixelHash, HashBytes(pixels + y * surface.pitch, row));

    // Written beside and renamed over, so a reader never sees half an entry.
    auto file = EntryFile(source, width, height);
    auto temp = file;
    temp += ".tmp" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int y = 0; y < surface.h; ++y)
            out.write(reinterpret_cast<const char*>(pixels + y * surface.pitch), static_cast<long>(row));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace bw
