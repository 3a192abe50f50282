#include "platform/render/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <map>
#include <unordered_map>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

std::atomic<uint64_t> g_nextSpriteId{1};

// Decoded sprites by file. A process-wide cache of immutable file data; a file
// that failed stays failed (null) so it is reported once.
struct SpriteCache {
    std::mutex mutex;
    std::map<std::filesystem::path, SpritePtr> byFile;
    // Resource path (with its assets root) to the sprite, so that a repeated load
    // does not ask the file system again.
    std::unordered_map<std::string, SpritePtr> byPath;
};
SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

SpritePtr Decode(std::string path, const std::filesystem::path& file, std::string data) {
    bool vector = file.extension() == ".svg";
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* surface = vector ? IMG_LoadSVG_RW(rw) : IMG_LoadTyped_RW(rw, 0, "PNG");
    SDL_RWclose(rw);
    if (!surface || surface->w < 1 || surface->h < 1) {
        Debug::LogError("sprite " + file.string() + " cannot be decoded (" + SDL_GetError() +
                        "); fix or re-export the file. Nothing is drawn in its place");
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return std::make_shared<Sprite>(std::move(path), file, std::move(data), vector, size);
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
    Resources& resources = Engine::Current().resources();
    std::string key = resources.Root().string() + '|' + std::string(path);
    SpriteCache& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.byPath.find(key); it != cache.byPath.end()) return it->second;
    }
    auto file = resources.Locate(path, {".svg", ".png"});
    if (!file) {
        resources.ReportMissing(path, "sprite");
        return nullptr;
    }
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.byFile.find(*file); it != cache.byFile.end()) return cache.byPath[key] = it->second;
    SpritePtr sprite;
    if (auto data = resources.ReadFile(*file))
        sprite = Decode(std::string(path), *file, std::move(*data));
    else
        Debug::LogError("sprite " + file->string() + " cannot be read");
    cache.byFile[*file] = sprite;
    cache.byPath[key] = sprite;
    return sprite;
}

}  // namespace bw
