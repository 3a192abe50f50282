#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace bw {

// Draws lists with an SDL renderer: the accelerated one of a window, or the
// software one into a surface it owns (same input, same pixels). Vector
// sprites are rasterised at the size they are drawn at and cached; text lines
// are rendered once per (text, size) and cached.
class SdlRenderBackend final : public RenderBackend {
public:
    // Null with `error` set when the renderer or the font cannot be made.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, bool vsync, std::string& error);
    static std::unique_ptr<SdlRenderBackend> ForSurface(int width, int height, std::string& error);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void OutputSize(int& width, int& height) const override;
    void Draw(const DrawList& list) override;
    void Present() override;

    // The drawn pixels, for the software backend (null in a window).
    SDL_Surface* surface() const { return _surface; }
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    SDL_Renderer* renderer() const { return _renderer; }
    FontLibrary& fonts() { return _fonts; }

    // Cache figures, for benchmarks and tests.
    size_t textCacheHits() const { return _textHits; }
    size_t textCacheMisses() const { return _textMisses; }
    void ClearCaches();

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct TextKey {
        std::string text;
        int pixels;
        bool bold;
        bool operator<(const TextKey& o) const;
    };
    struct TextEntry {
        CachedTexture texture;
        std::list<TextKey>::iterator age;
    };

    void DrawSprite(const DrawCommand& c);
    void DrawFill(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    void SetClip(const DrawCommand& c);
    const CachedTexture* SpriteTexture(const Sprite& sprite, int width, int height);
    const CachedTexture* LineTexture(const std::string& line, int pixels, bool bold, TTF_Font* font);
    void Blit(const CachedTexture& t, const Rect& dst, const DrawCommand& c);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;  // owned when software
    FontLibrary _fonts;
    std::unordered_map<uint64_t, std::vector<CachedTexture>> _sprites;
    std::unordered_set<uint64_t> _brokenSprites;  // failed to rasterise, reported once
    std::map<TextKey, TextEntry> _lines;
    std::list<TextKey> _lineAges;  // most recent first
    std::unordered_map<std::string, std::vector<std::string>>
        _layouts;  // broken lines by text, size and width
    size_t _textHits = 0, _textMisses = 0;
    bool _clipped = false;
    int _clip[4] = {0, 0, 0, 0};
};

}  // namespace bw
