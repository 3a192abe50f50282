#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RasterCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SoftwareBlend.h"
#include "platform/render/SvgWindow.h"
#include "platform/render/TextLineStore.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_PixelFormat;
struct SDL_Window;

namespace bw {

// Draws lists with an SDL renderer: the accelerated one of a window, or the
// software one into a surface it owns (same input, same pixels). Vector
// sprites are rasterised at the size they are drawn at, on worker threads when
// a list brings several new ones, and kept as textures and in the raster cache
// on disk; text lines are rendered once per (text, size) and cached.
//
// Commands that stayed the same for a few frames are drawn once into a layer
// (a target texture) that later frames copy, drawing only what changes on top
// of it. A changing command lies under a still one only where they do not
// overlap, so the picture is the same as drawing everything in order.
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
    size_t layerBuilds() const { return _layerBuilds; }
    size_t layerDraws() const { return _layerDraws; }
    size_t spritesRasterised() const { return _rasterised; }
    void ClearCaches();

    // On by default; off draws every command every frame.
    void SetLayerCache(bool on);
    // On by default: with the software renderer the backend draws pictures,
    // fills and the layer into the output itself (see SoftwareBlend), which
    // gives the pixels SDL's renderer gives; off, everything goes through it.
    void SetDrawsItself(bool on);
    // Defaults to the cache folder of the platform; an empty folder keeps none.
    // The rendered text lines of the first frame are kept there too.
    void SetRasterCache(std::filesystem::path folder, uint64_t maxBytes = RasterCache::kDefaultMaxBytes);

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    struct CachedTexture {
        // Made when first drawn through the renderer (see TextureFor); the
        // software renderer's pictures are mostly drawn by the backend itself.
        mutable SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // The size the rasteriser was asked for: it keeps the picture's
        // proportions, so one side of the raster may come out shorter.
        int askedWidth = 0, askedHeight = 0;
        // Its ink box: outside it a sprite changes no pixel, so its neighbours
        // may overlap its box and still stay in the layer while it moves. And
        // whether it is opaque: whatever it is drawn over is hidden.
        RasterFacts facts;
        // The raster itself, kept for the software renderer, whose output the
        // backend draws into directly; other renderers keep only the texture.
        SDL_Surface* texels = nullptr;
        bool linear = true;  // scaled with linear filtering, else nearest
        bool usable() const { return texture || texels; }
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

    // A raster with what the renderer needs to know of its texels, worked
    // out beside the rasterising, off the renderer's thread.
    struct Raster {
        SDL_Surface* surface = nullptr;
        RasterFacts facts;
    };
    struct RasterJob;
    // The part of a vector picture at rest that the output shows, when that is
    // much less than the whole (a backdrop larger than the screen): only it is
    // rasterised, and drawn where the whole picture's texels would go.
    struct ShownPart {
        uint64_t sprite = 0;
        int fullWidth = 0, fullHeight = 0;             // the whole raster it is part of
        int left = 0, top = 0, width = 0, height = 0;  // in that raster's texels
        int x = 0, y = 0;                              // its top-left corner in the output
        float scale = 1;                               // raster texels per user unit
        auto operator<=>(const ShownPart&) const = default;
    };
    struct Layer {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // instead, where the backend draws the output itself
        int width = 0, height = 0;
        DrawList drawn;           // the list the layer was drawn from
        std::vector<bool> holds;  // by command: drawn into the layer
        bool valid = false;
    };

    void PrepareFramebuffer(SDL_Window* window);
    void KeepFirstFrame();
    void AwaitFramebuffer();
    const DrawList& WithoutBuried(const DrawList& list);
    void DrawCommands(const DrawList& list, const std::vector<bool>* skip);
    void DrawOne(const DrawCommand& c);
    void DrawSprite(const DrawCommand& c);
    void DrawFill(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    // Where each line of a text command lands, in order.
    void PlaceText(const DrawCommand& c, const std::function<void(const CachedTexture&, const Rect&)>& place);
    // The pixels a command may touch; text as laid out.
    Rect CommandBounds(const DrawCommand& c);
    Rect SpriteBounds(const DrawCommand& c);
    void SetClip(const DrawCommand& c);
    // A picture that serves `width` x `height`; when there is none, the size to
    // make: exactly that for a picture at rest (drawn texel for texel), else
    // rounded up (see Bucket) so that an animation's sizes share a few.
    const CachedTexture* FindSpriteTexture(const Sprite& sprite, int& width, int& height, bool exact);
    const CachedTexture* SpriteTexture(const Sprite& sprite, int width, int height, bool exact);
    const CachedTexture* AddSpriteTexture(const Sprite& sprite, CachedTexture made);
    Raster Rasterise(const Sprite& sprite, int width, int height) const;
    // The picture of a raster, with what is known of its texels: the raster
    // kept, or uploaded and freed (see the definition).
    CachedTexture TextureOf(const Raster& raster, int askedWidth, int askedHeight, bool linear = true) const;
    // The renderer's texture of a picture, made on first use.
    SDL_Texture* TextureFor(const CachedTexture& t) const;
    static void Release(CachedTexture& t);
    std::optional<ShownPart> ShownPartOf(const DrawCommand& c);
    Raster RasterisePart(const Sprite& sprite, const ShownPart& part) const;
    const CachedTexture* PartTexture(const Sprite& sprite, const ShownPart& part);
    const CachedTexture* AddPartTexture(const ShownPart& part, CachedTexture made);
    // The texture a sprite command draws and where: the shown part of it, or
    // the whole picture at dst.
    const CachedTexture* ShownTexture(const DrawCommand& c, Rect& at);
    // Rasterises the sprite sizes that commands from `first` on show for the
    // first time, on worker threads.
    void RasteriseAhead(const DrawList& list, size_t first);
    void TrackChanges(const DrawList& list);
    std::vector<bool> StillCommands(const DrawList& list, const std::vector<Rect>& bounds) const;
    bool LayerFits(const DrawList& list, const std::vector<Rect>& bounds) const;
    bool BuildLayer(const DrawList& list, std::vector<bool> holds);
    bool GiveUpLayer(const char* what);
    bool PrepareLayerTexture(const DrawList& list);
    bool PrepareLayerSurface(const DrawList& list);
    void DrawLayer();
    // The output's pixels, where the backend draws them itself.
    SDL_Surface* OutputSurface() const;
    bool KeepsRasters() const;
    bool DrawsItself() const;
    void ResetClip();
    const CachedTexture* LineTexture(const std::string& line, int pixels, bool bold, TTF_Font* font);
    void Blit(const CachedTexture& t, const Rect& dst, const DrawCommand& c);
    // Where the backend draws itself now (see SoftwareBlend): the layer's
    // surface while it is built, else the output's; null where SDL's renderer draws.
    SDL_Surface* DirectTarget();
    const SDL_Rect* DirectClip() const;

    // SDL shares one pixel-format record per layout among all surfaces and makes it with
    // the first surface of that layout. Made here, on the main thread, before any
    // rasterising thread starts, the records the workers' surfaces share are never
    // first made on a worker while another thread reads them.
    struct HeldPixelFormats {
        HeldPixelFormats();
        ~HeldPixelFormats();
        HeldPixelFormats(const HeldPixelFormats&) = delete;
        HeldPixelFormats& operator=(const HeldPixelFormats&) = delete;
        std::vector<SDL_PixelFormat*> held;
    };

    HeldPixelFormats _pixelFormats;
    SDL_Renderer* _renderer;
    SDL_Surface* _surface;  // owned when software
    FontLibrary _fonts;
    std::unordered_map<uint64_t, std::vector<CachedTexture>> _sprites;
    std::unordered_set<uint64_t> _brokenSprites;        // failed to rasterise, reported once
    std::unordered_set<uint64_t> _drawnOnlyByRenderer;  // sprites kept out of a layer surface
    std::map<ShownPart, CachedTexture> _parts;
    std::unordered_map<uint64_t, std::optional<SvgWindow::Box>> _canvases;  // by sprite; none: never split
    std::map<TextKey, TextEntry> _lines;
    std::list<TextKey> _lineAges;  // most recent first
    std::unordered_map<std::string, std::vector<std::string>>
        _layouts;  // broken lines by text, size and width
    size_t _textHits = 0, _textMisses = 0;
    uint32_t _rasterFormat;  // an SDL pixel format; see RasterFormatFor
    RasterCache _rasterCache;
    std::unique_ptr<TextLineStore> _lineStore;
    size_t _draws = 0;  // the first one's text lines are kept for the next start
    size_t _rasterised = 0;
    bool _layerCache = true;
    Layer _layer;
    DrawList _unburied;               // what WithoutBuried keeps of a list
    DrawList _previous;               // the last list drawn
    std::vector<uint32_t> _stillFor;  // by command: draws it has stayed the same
    uint32_t _grownFor = 0;           // draws the layer could have held more
    size_t _layerBuilds = 0, _layerDraws = 0;
    bool _clipped = false;
    SDL_Rect _clip{};               // what the renderer clips to while _clipped
    std::thread _framebufferWrite;  // see PrepareFramebuffer
    SoftwareBlend _blend;
    bool _drawsItself = true;
    bool _intoLayer = false;
    bool _layerMissed = false;  // something held could not be drawn into the layer's surface
};

}  // namespace bw
