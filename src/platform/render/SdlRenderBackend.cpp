#include "platform/render/SdlRenderBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/render/TextLayout.h"

namespace bw {

namespace {

constexpr size_t kMaxCachedLines = 1024;
constexpr int kMaxTextureSide = 4096;
constexpr size_t kMaxSizesPerSprite = 3;
// A command joins the layer after staying the same for this many draws, so
// that something in motion does not make the layer be drawn again and again.
constexpr uint32_t kStillDraws = 8;
// Fewer still commands than this are cheaper to draw than to copy a layer.
constexpr size_t kMinLayerCommands = 8;
constexpr unsigned kMaxRasterThreads = 8;
// A picture is split when the output shows less than this share of it, and only a large
// one: small ones cost little whole, and are the ones that scroll and slide.
constexpr float kSplitBelowShownShare = 0.6f;
constexpr float kMinSplitTexels = 1 << 20;
// Shown parts kept as textures (a new part replaces them all past it).
constexpr size_t kMaxShownParts = 32;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The picture a sprite command needs, in whole pixels: its size without a
// passing scale, so every step of a pop growing in draws the same one.
void RasterSize(const DrawCommand& c, int& width, int& height) {
    float s = c.motionScale > 0 ? c.motionScale : 1;
    // Undoing the scale leaves float dust (160.00002): not a pixel more.
    float slack = s == 1 ? 0.0f : 0.01f;
    width = std::min(static_cast<int>(std::ceil(c.dst.width / s - slack)), kMaxTextureSide);
    height = std::min(static_cast<int>(std::ceil(c.dst.height / s - slack)), kMaxTextureSide);
}

// `r` scaled by `s` about the centre of `about`.
Rect ScaledAboutCentre(const Rect& r, const Rect& about, float s) {
    float cx = about.x + about.width / 2, cy = about.y + about.height / 2;
    return {cx + (r.x - cx) * s, cy + (r.y - cy) * s, r.width * s, r.height * s};
}

// Where a picture of `texels` drawn over [at, at + size) starts when it goes out
// texel for texel: centred on that span, on a whole pixel.
float TexelOrigin(float at, float size, int texels) {
    return std::round(at + (size - static_cast<float>(texels)) / 2);
}

// Rasterised sizes step by 8 pixels so that small scale changes reuse a texture.
int Bucket(float pixels) {
    return std::clamp((static_cast<int>(std::ceil(pixels)) + 7) / 8 * 8, 8, kMaxTextureSide);
}

}  // namespace

bool SdlRenderBackend::TextKey::operator<(const TextKey& o) const {
    if (pixels != o.pixels) return pixels < o.pixels;
    if (bold != o.bold) return bold < o.bold;
    return text < o.text;
}

namespace {

// The pixel layout rasters are kept in. The software renderer copies a texture
// of its output's own layout row by row, but swaps the channels of every texel
// of any other on every draw; so there the rasters take the output's layout
// (with alpha) once, on the rasterising threads. Other renderers upload what
// they get: nothing is converted for them.
Uint32 RasterFormatFor(SDL_Renderer* renderer, const SDL_Surface* output) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "software") != 0)
        return SDL_PIXELFORMAT_UNKNOWN;
    Uint32 out = output ? output->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) out = SDL_GetWindowPixelFormat(window);
    if (out == SDL_PIXELFORMAT_RGB888 || out == SDL_PIXELFORMAT_ARGB8888) return SDL_PIXELFORMAT_ARGB8888;
    if (out == SDL_PIXELFORMAT_BGR888 || out == SDL_PIXELFORMAT_ABGR8888) return SDL_PIXELFORMAT_ABGR8888;
    return SDL_PIXELFORMAT_UNKNOWN;
}

}  // namespace

// The layouts rasters come in and are kept in: the SVG and PNG loaders', the cache's and
// the output's.
SdlRenderBackend::HeldPixelFormats::HeldPixelFormats() {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888,
                          SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24})
        if (SDL_PixelFormat* kept = SDL_AllocFormat(format)) held.push_back(kept);
}

SdlRenderBackend::HeldPixelFormats::~HeldPixelFormats() {
    for (SDL_PixelFormat* format : held) SDL_FreeFormat(format);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer),
      _surface(surface),
      _rasterFormat(RasterFormatFor(renderer, surface)),
      _rasterCache(std::filesystem::path{}) {}

void SdlRenderBackend::SetRasterCache(std::filesystem::path folder, uint64_t maxBytes) {
    _rasterCache = RasterCache(std::move(folder), maxBytes);
    std::filesystem::path lines = _rasterCache.enabled() ? _rasterCache.folder() / "text-lines" : "";
    _lineStore = std::make_unique<TextLineStore>(std::move(lines), _fonts.identity());
}

namespace {

// Whether the renderer's OpenGL is rasterised by the CPU (Mesa's llvmpipe and
// kin, as on virtual displays): there SDL's own software renderer draws the
// same frame for a fraction of the CPU time.
bool RasterisedOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

// A desktop without a GPU device: any OpenGL here would be drawn by the CPU,
// and loading it only to find that out costs the start a good part of its time.
bool WithoutGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return !std::filesystem::exists("/dev/nvidiactl", ec);
#elif defined(__EMSCRIPTEN__)
    // A browser without a GPU draws WebGL with its own software rasteriser (SwiftShader):
    // its name shows through the renderer-info extension where the browser tells it.
    return EM_ASM_INT({
        const gl = document.createElement('canvas').getContext('webgl');
        if (!gl) return 1;
        const info = gl.getExtension('WEBGL_debug_renderer_info');
        const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
        const lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
        return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
    }) != 0;
#else
    return false;
#endif
}

SDL_Renderer* SoftwareWindowRenderer(SDL_Window* window) {
    // Straight into the window's own framebuffer, not through a GL texture.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, bool vsync,
                                                              std::string& error) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // An explicit choice (SDL_RENDER_DRIVER) stands.
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    SDL_Renderer* renderer = !chosen && WithoutGpu() ? SoftwareWindowRenderer(window) : nullptr;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer && !chosen && RasterisedOnTheCpu(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = SoftwareWindowRenderer(window);
        if (renderer) Debug::Log("OpenGL is drawn by the CPU here; the software renderer draws the window");
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);  // any renderer beats none
    if (!renderer) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, nullptr));
    if (!backend->_fonts.Open(error)) return nullptr;
    backend->SetRasterCache(Files::DefaultCacheFolder());
    // What the last start's first frame showed is read while this one is being built.
    backend->_rasterCache.ReadOpeningAhead();
    if (backend->_rasterFormat != SDL_PIXELFORMAT_UNKNOWN) backend->PrepareFramebuffer(window);
    return backend;
}

// The software renderer draws into the window's framebuffer, fresh memory that
// the system maps page by page as it is first written: at phone sizes that
// costs the first frame several milliseconds. A worker writes it all (black,
// which the first frame covers) while that frame is being built; the
// renderer does not touch it before Draw, which waits for the worker.
void SdlRenderBackend::PrepareFramebuffer(SDL_Window* window) {
    SDL_Surface* framebuffer = SDL_GetWindowSurface(window);
    if (!framebuffer || SDL_MUSTLOCK(framebuffer)) return;
    _framebufferWrite =
        std::thread([pixels = framebuffer->pixels,
                     bytes = static_cast<size_t>(framebuffer->h) * static_cast<size_t>(framebuffer->pitch)] {
            std::memset(pixels, 0, bytes);
        });
}

void SdlRenderBackend::AwaitFramebuffer() {
    if (_framebufferWrite.joinable()) _framebufferWrite.join();
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForSurface(int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot create a ") + std::to_string(width) + "x" + std::to_string(height) +
                " surface: " + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, surface));
    if (!backend->_fonts.Open(error)) return nullptr;
    backend->SetRasterCache(Files::DefaultCacheFolder());
    return backend;
}

void SdlRenderBackend::ClearCaches() {
    for (auto& [id, list] : _sprites)
        for (auto& t : list) Release(t);
    _sprites.clear();
    _brokenSprites.clear();
    _drawnOnlyByRenderer.clear();
    for (auto& [part, t] : _parts) Release(t);
    _parts.clear();
    _canvases.clear();
    for (auto& [key, entry] : _lines) Release(entry.texture);
    _lines.clear();
    _lineAges.clear();
    _layouts.clear();
    if (_layer.texture) SDL_DestroyTexture(_layer.texture);
    if (_layer.surface) SDL_FreeSurface(_layer.surface);
    _layer = Layer{};
    _previous = DrawList{};
    _stillFor.clear();
}

void SdlRenderBackend::SetLayerCache(bool on) {
    _layerCache = on;
    _layer.valid = false;
}

void SdlRenderBackend::SetDrawsItself(bool on) {
    _drawsItself = on;
    ClearCaches();  // pictures are kept one way or the other
}

// SoftwareBlend reads pictures in one layout; the software renderer's rasters
// are in it for the usual outputs (see RasterFormatFor).
bool SdlRenderBackend::KeepsRasters() const {
    return _drawsItself && _rasterFormat == SDL_PIXELFORMAT_ARGB8888;
}

bool SdlRenderBackend::DrawsItself() const { return KeepsRasters() && OutputSurface(); }

SdlRenderBackend::~SdlRenderBackend() {
    AwaitFramebuffer();
    KeepFirstFrame();  // a run of one frame keeps it too
    ClearCaches();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void SdlRenderBackend::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) width = height = 0;
}

// A screen whose first commands are buried under an opaque picture over the
// whole output (a game backdrop over the menu it was opened from) draws and
// rasterises only what lies above it: the pixels come out the same.
const DrawList& SdlRenderBackend::WithoutBuried(const DrawList& list) {
    int outW = 0, outH = 0;
    OutputSize(outW, outH);
    for (size_t i = list.commands.size(); i-- > 1;) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.clipped || c.rotation != 0 ||
            Byte(c.color.a) != 255 || c.dst.x > 0 || c.dst.y > 0 || c.dst.x + c.dst.width < outW ||
            c.dst.y + c.dst.height < outH)
            continue;
        // Whatever hides, what lies above is shown: rasterised in one batch with the cover.
        RasteriseAhead(list, i);
        Rect at;
        const CachedTexture* t = _brokenSprites.count(c.sprite->id()) ? nullptr : ShownTexture(c, at);
        if (!t || !t->facts.opaque) continue;
        _unburied.clearColor = list.clearColor;
        _unburied.width = list.width;
        _unburied.height = list.height;
        _unburied.commands.assign(list.commands.begin() + static_cast<std::ptrdiff_t>(i),
                                  list.commands.end());
        return _unburied;
    }
    return list;
}

// The text lines of the first frame, and in a window the pictures it used,
// for the next start.
void SdlRenderBackend::KeepFirstFrame() {
    if (_lineStore) _lineStore->Save();
    if (!_surface) _rasterCache.KeepOpening();
}

void SdlRenderBackend::Draw(const DrawList& whole) {
    AwaitFramebuffer();
    // After the first frame went out, not before it.
    if (_draws++ == 1) KeepFirstFrame();
    const DrawList& list = WithoutBuried(whole);
    RasteriseAhead(list, 0);
    TrackChanges(list);
    bool layered = false;
    if (_layerCache && SDL_RenderTargetSupported(_renderer)) {
        std::vector<Rect> bounds;
        bounds.reserve(list.commands.size());
        for (auto& c : list.commands) bounds.push_back(CommandBounds(c));
        std::vector<bool> still = StillCommands(list, bounds);
        bool fits = LayerFits(list, bounds);
        // More could join the layer: worth a new one once that has held for a
        // while, not for something that keeps coming and going.
        bool grown = false;
        for (size_t i = 0; fits && !grown && i < still.size(); ++i) grown = still[i] && !_layer.holds[i];
        _grownFor = grown ? _grownFor + 1 : 0;
        layered = fits && _grownFor < kStillDraws;
        if (!layered &&
            static_cast<size_t>(std::count(still.begin(), still.end(), true)) >= kMinLayerCommands)
            layered = BuildLayer(list, std::move(still));
    }
    ResetClip();
    if (layered) {
        DrawLayer();
        ++_layerDraws;
    } else {
        const Color& c = list.clearColor;
        SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderClear(_renderer);
    }
    DrawCommands(list, layered ? &_layer.holds : nullptr);
    ResetClip();
    _previous = list;
}

void SdlRenderBackend::DrawCommands(const DrawList& list, const std::vector<bool>* skip) {
    for (size_t i = 0; i < list.commands.size(); ++i) {
        if (skip && (*skip)[i]) continue;
        SetClip(list.commands[i]);
        DrawOne(list.commands[i]);
    }
}

void SdlRenderBackend::DrawOne(const DrawCommand& command) {
    switch (command.kind) {
        case DrawCommand::Kind::Sprite:
            DrawSprite(command);
            break;
        case DrawCommand::Kind::Fill:
            DrawFill(command);
            break;
        case DrawCommand::Kind::Text:
            DrawText(command);
            break;
    }
}

void SdlRenderBackend::ResetClip() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipped = false;
}

void SdlRenderBackend::TrackChanges(const DrawList& list) {
    size_t n = list.commands.size();
    bool comparable = _previous.width == list.width && _previous.height == list.height &&
                      _previous.clearColor == list.clearColor && _previous.commands.size() == n &&
                      _stillFor.size() == n;
    if (!comparable) {
        _stillFor.assign(n, 0);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        _stillFor[i] = _previous.commands[i] == list.commands[i] ? _stillFor[i] + 1 : 0;
}

std::vector<bool> SdlRenderBackend::StillCommands(const DrawList& list,
                                                  const std::vector<Rect>& bounds) const {
    size_t n = list.commands.size();
    std::vector<bool> still(n, false);
    // What only the renderer can draw (turned or mirrored pictures, see Blit)
    // stays out of a layer the backend draws itself.
    bool drawnHere = DrawsItself();
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& c = list.commands[i];
        bool byRenderer =
            c.kind == DrawCommand::Kind::Sprite && (c.rotation != 0 || c.flipX || c.flipY ||
                                                    (c.sprite && _drawnOnlyByRenderer.count(c.sprite->id())));
        still[i] = _stillFor[i] >= kStillDraws && !(drawnHere && byRenderer);
    }
    // A changing command is drawn over the layer, so nothing drawn after it in
    // the list may lie in the layer where the two overlap.
    for (size_t i = 0; i < n; ++i) {
        if (still[i]) continue;
        for (size_t j = i + 1; j < n; ++j)
            if (still[j] && Overlap(bounds[i], bounds[j])) still[j] = false;
    }
    return still;
}

bool SdlRenderBackend::LayerFits(const DrawList& list, const std::vector<Rect>& bounds) const {
    const DrawList& drawn = _layer.drawn;
    if (!_layer.valid || drawn.width != list.width || drawn.height != list.height ||
        drawn.clearColor != list.clearColor || drawn.commands.size() != list.commands.size())
        return false;
    size_t n = list.commands.size();
    for (size_t i = 0; i < n; ++i)
        if (_layer.holds[i] && !(drawn.commands[i] == list.commands[i])) return false;
    for (size_t i = 0; i < n; ++i) {
        if (_layer.holds[i]) continue;
        for (size_t j = i + 1; j < n; ++j)
            if (_layer.holds[j] && Overlap(bounds[i], bounds[j])) return false;
    }
    return true;
}

bool SdlRenderBackend::GiveUpLayer(const char* what) {
    Debug::LogWarning(std::string("no layer ") + what + " (" + SDL_GetError() +
                      "); every frame is drawn in full");
    _layerCache = false;
    return false;
}

bool SdlRenderBackend::PrepareLayerTexture(const DrawList& list) {
    if (_layer.texture && (_layer.width != list.width || _layer.height != list.height)) {
        SDL_DestroyTexture(_layer.texture);
        _layer.texture = nullptr;
    }
    if (!_layer.texture) {
        _layer.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           list.width, list.height);
        if (!_layer.texture) return GiveUpLayer("texture");
        _layer.width = list.width;
        _layer.height = list.height;
        SDL_SetTextureBlendMode(_layer.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_layer.texture, SDL_ScaleModeNearest);
    }
    return SDL_SetRenderTarget(_renderer, _layer.texture) == 0;
}

// In the output's own layout, so that drawing into the layer gives the pixels
// drawing into the output gives, and copying it out is copying rows.
bool SdlRenderBackend::PrepareLayerSurface(const DrawList& list) {
    SDL_Surface* output = OutputSurface();
    if (!output) return false;
    if (_layer.surface && (_layer.width != list.width || _layer.height != list.height ||
                           _layer.surface->format->format != output->format->format)) {
        SDL_FreeSurface(_layer.surface);
        _layer.surface = nullptr;
    }
    if (!_layer.surface) {
        _layer.surface =
            SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, output->format->format);
        if (!_layer.surface) return GiveUpLayer("surface");
        _layer.width = list.width;
        _layer.height = list.height;
        SDL_SetSurfaceBlendMode(_layer.surface, SDL_BLENDMODE_NONE);
    }
    return true;
}

bool SdlRenderBackend::BuildLayer(const DrawList& list, std::vector<bool> holds) {
    _layer.valid = false;
    ResetClip();
    bool drawnHere = DrawsItself();
    if (!(drawnHere ? PrepareLayerSurface(list) : PrepareLayerTexture(list))) return false;
    _intoLayer = true;
    _layerMissed = false;
    const Color& c = list.clearColor;
    if (drawnHere) {
        SDL_FillRect(_layer.surface, nullptr,
                     SDL_MapRGBA(_layer.surface->format, Byte(c.r), Byte(c.g), Byte(c.b), 255));
    } else {
        SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderClear(_renderer);
    }
    for (size_t i = 0; i < list.commands.size(); ++i) {
        if (!holds[i]) continue;
        SetClip(list.commands[i]);
        DrawOne(list.commands[i]);
    }
    ResetClip();
    if (!drawnHere) SDL_SetRenderTarget(_renderer, nullptr);
    _intoLayer = false;
    if (_layerMissed) return false;
    _layer.drawn = list;
    _layer.holds = std::move(holds);
    _layer.valid = true;
    _grownFor = 0;
    ++_layerBuilds;
    return true;
}

void SdlRenderBackend::DrawLayer() {
    if (!_layer.surface) {
        SDL_RenderCopy(_renderer, _layer.texture, nullptr, nullptr);
        return;
    }
    if (SDL_Surface* output = DirectTarget()) {
        SDL_SetClipRect(output, nullptr);
        SDL_BlitSurface(_layer.surface, nullptr, output, nullptr);
    }
}

void SdlRenderBackend::Present() { SDL_RenderPresent(_renderer); }

void SdlRenderBackend::SetClip(const DrawCommand& c) {
    // A clip change breaks the renderer's batching, so only real changes go through.
    if (!c.clipped) {
        if (_clipped) SDL_RenderSetClipRect(_renderer, nullptr);
        _clipped = false;
        return;
    }
    int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
    int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
    int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // nothing visible, and SDL treats empty as "no clip"
    if (_clipped && SDL_RectEquals(&r, &_clip)) return;
    _clipped = true;
    _clip = r;
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderBackend::Blit(const CachedTexture& t, const Rect& dst, const DrawCommand& c) {
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    // A picture made for this size goes out texel for texel: a fraction of a
    // pixel more or less would make the renderer resample all of it.
    if (c.rotation == 0 && std::fabs(d.w - static_cast<float>(t.width)) < 1 &&
        std::fabs(d.h - static_cast<float>(t.height)) < 1)
        d = {TexelOrigin(d.x, d.w, t.width), TexelOrigin(d.y, d.h, t.height), static_cast<float>(t.width),
             static_cast<float>(t.height)};
    // Blending a texel of full alpha gives the texel: an opaque picture at full
    // alpha is copied, which costs the renderer a fraction of blending it. Not
    // when turned or mirrored, where the renderer may add clear corners.
    bool covers = t.facts.opaque && Byte(c.color.a) == 255 && c.rotation == 0 && flip == 0;
    CopyStyle style{covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                    {Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)},
                    t.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest};
    if (t.texels && c.rotation == 0 && flip == 0)
        if (SDL_Surface* target = DirectTarget())
            if (_blend.Copy(*target, *t.texels, d, style, DirectClip())) return;
    if (_layer.surface && _intoLayer) {
        // Only the renderer draws this, and it cannot draw into the layer: the
        // layer is given up, and the picture stays out of the next ones.
        _layerMissed = true;
        if (c.sprite) _drawnOnlyByRenderer.insert(c.sprite->id());
        return;
    }
    SDL_Texture* texture = TextureFor(t);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, style.mod.r, style.mod.g, style.mod.b);
    SDL_SetTextureAlphaMod(texture, style.mod.a);
    SDL_SetTextureBlendMode(texture, style.blend);
    if (c.rotation == 0 && flip == 0)
        SDL_RenderCopyF(_renderer, texture, nullptr, &d);
    else
        SDL_RenderCopyExF(_renderer, texture, nullptr, &d, c.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::FindSpriteTexture(const Sprite& sprite, int& width,
                                                                           int& height, bool exact) {
    auto& sizes = _sprites[sprite.id()];
    if (!sprite.isVector()) {
        if (!sizes.empty()) return &sizes.front();
        width = static_cast<int>(sprite.pixelSize().x);
        height = static_cast<int>(sprite.pixelSize().y);
        return nullptr;
    }
    // A raster serves sizes up to half again smaller; one of a picture drawn
    // at other proportions than its own is found by the size it was asked for.
    auto serves = [&](int w, int h) {
        return w >= width && h >= height && w <= width * 3 / 2 + 8 && h <= height * 3 / 2 + 8;
    };
    for (auto& t : sizes)
        if (serves(t.width, t.height) || serves(t.askedWidth, t.askedHeight)) return &t;
    if (exact) return nullptr;
    width = Bucket(static_cast<float>(width));
    height = Bucket(static_cast<float>(height));
    return nullptr;
}

namespace {

// `surface` in `format` (kept as it is where none is asked or it cannot be converted).
SDL_Surface* InFormat(SDL_Surface* surface, Uint32 format) {
    if (!surface || format == SDL_PIXELFORMAT_UNKNOWN || surface->format->format == format) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!converted) return surface;
    SDL_FreeSurface(surface);
    return converted;
}

// The rasteriser keeps a picture's own proportions: asked for other ones, it
// fits the picture inside and the last column or row is only partly covered,
// which a stretched draw smears into a soft dark edge. Such a picture is drawn
// stretched onto the asked pixels instead.
std::optional<std::string> StretchedIfOtherProportions(std::string_view svg, int width, int height) {
    auto canvas = SvgWindow::CanvasOf(svg);
    if (!canvas) return std::nullopt;
    float scale = std::min(static_cast<float>(width) / canvas->width, static_cast<float>(height) / canvas->height);
    constexpr float kDust = 0.01f;
    if (static_cast<float>(width) - canvas->width * scale < kDust &&
        static_cast<float>(height) - canvas->height * scale < kDust)
        return std::nullopt;
    return SvgWindow::Stretched(svg, width, height);
}

SDL_Surface* DecodeSvg(std::string_view asked, int width, int height, Uint32 format, const RasterCache& cache,
                       RasterFacts& facts) {
    std::optional<std::string> stretched = StretchedIfOtherProportions(asked, width, height);
    std::string_view svg = stretched ? std::string_view(*stretched) : asked;
    if (SDL_Surface* cached = cache.Load(svg, width, height, &facts)) return InFormat(cached, format);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;  // SDL refuses an empty buffer
    SDL_Surface* surface = InFormat(IMG_LoadSizedSVG_RW(rw, width, height), format);
    SDL_RWclose(rw);
    if (!surface) return nullptr;
    facts = RasterFacts::Of(*surface);
    cache.Store(svg, width, height, *surface, facts);
    return surface;
}

SDL_Surface* Decode(const Sprite& sprite, int width, int height, Uint32 format, const RasterCache& cache,
                    RasterFacts& facts) {
    if (sprite.isVector()) return DecodeSvg(sprite.data(), width, height, format, cache, facts);
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
    SDL_Surface* picture = InFormat(IMG_LoadTyped_RW(rw, 1, "PNG"), format);
    if (picture) facts = RasterFacts::Of(*picture);
    return picture;
}

}  // namespace

// Where the backend draws into the software renderer's output itself, the
// raster is kept as it is: a texture would be a copy of it, made and filled at
// the cost of the first frame, and is made only if the renderer must draw it.
// Otherwise the raster is uploaded now and only the texture kept.
SdlRenderBackend::CachedTexture SdlRenderBackend::TextureOf(const Raster& raster, int askedWidth,
                                                            int askedHeight, bool linear) const {
    CachedTexture entry;
    SDL_Surface* surface = raster.surface;
    if (!surface) return entry;
    entry.linear = linear;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.askedWidth = askedWidth;
    entry.askedHeight = askedHeight;
    entry.facts = raster.facts;
    entry.texels = surface;
    if (KeepsRasters() && surface->format->format == _rasterFormat && !SDL_MUSTLOCK(surface)) return entry;
    TextureFor(entry);  // the renderer's copy is all that is kept
    entry.texels = nullptr;
    SDL_FreeSurface(surface);
    return entry;
}

SDL_Texture* SdlRenderBackend::TextureFor(const CachedTexture& t) const {
    if (t.texture || !t.texels) return t.texture;
    t.texture = SDL_CreateTextureFromSurface(_renderer, t.texels);
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, t.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return t.texture;
}

void SdlRenderBackend::Release(CachedTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.texels) SDL_FreeSurface(t.texels);
    t.texture = nullptr;
    t.texels = nullptr;
}

SdlRenderBackend::Raster SdlRenderBackend::Rasterise(const Sprite& sprite, int width, int height) const {
    Raster r;
    r.surface = Decode(sprite, width, height, _rasterFormat, _rasterCache, r.facts);
    return r;
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::AddSpriteTexture(const Sprite& sprite,
                                                                          CachedTexture entry) {
    ++_rasterised;
    if (!entry.usable()) {
        // Reported once; the sprite then draws nothing rather than retrying every frame.
        Debug::LogError("sprite " + sprite.path() + " cannot be rasterised: " + SDL_GetError() +
                        "; nothing is drawn in its place");
        _brokenSprites.insert(sprite.id());
        return nullptr;
    }
    auto& sizes = _sprites[sprite.id()];
    if (sizes.size() >= kMaxSizesPerSprite) {
        Release(sizes.front());
        sizes.erase(sizes.begin());
    }
    sizes.push_back(entry);
    return &sizes.back();
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::SpriteTexture(const Sprite& sprite, int width,
                                                                       int height, bool exact) {
    if (_brokenSprites.count(sprite.id())) return nullptr;
    if (const CachedTexture* t = FindSpriteTexture(sprite, width, height, exact))
        return t->usable() ? t : nullptr;
    return AddSpriteTexture(sprite, TextureOf(Rasterise(sprite, width, height), width, height));
}

// Each sprite size the list shows for the first time, rasterised at once on
// worker threads; textures can only be made here, on the renderer's thread.
struct SdlRenderBackend::RasterJob {
    const Sprite* sprite;
    int askedWidth, askedHeight;
    std::optional<ShownPart> part;  // only this of the picture
    Raster raster;
};

void SdlRenderBackend::RasteriseAhead(const DrawList& list, size_t first) {
    std::vector<RasterJob> jobs;
    for (size_t i = first; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.dst.width < 0.5f || c.dst.height < 0.5f ||
            c.color.a <= 0 || _brokenSprites.count(c.sprite->id()))
            continue;
        if (std::optional<ShownPart> part = ShownPartOf(c)) {
            if (part->width == 0 || part->height == 0 || _parts.count(*part)) continue;
            bool queued =
                std::any_of(jobs.begin(), jobs.end(), [&](const RasterJob& j) { return j.part == part; });
            if (!queued) jobs.push_back({c.sprite.get(), part->width, part->height, part, {}});
            continue;
        }
        int w = 0, h = 0;
        RasterSize(c, w, h);
        int askedW = w, askedH = h;
        if (FindSpriteTexture(*c.sprite, askedW, askedH, !c.animated)) continue;
        bool queued = std::any_of(jobs.begin(), jobs.end(), [&](const RasterJob& j) {
            return !j.part && j.sprite == c.sprite.get() && j.askedWidth == askedW && j.askedHeight == askedH;
        });
        if (!queued) jobs.push_back({c.sprite.get(), askedW, askedH, std::nullopt, {}});
    }
    if (jobs.size() < 2) return;  // one is drawn where it is met
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxRasterThreads);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            RasterJob& job = jobs[i];
            job.raster = job.part ? RasterisePart(*job.sprite, *job.part)
                                  : Rasterise(*job.sprite, job.askedWidth, job.askedHeight);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (auto& job : jobs) {
        if (job.part)
            AddPartTexture(*job.part, TextureOf(job.raster, job.part->width, job.part->height));
        else
            AddSpriteTexture(*job.sprite, TextureOf(job.raster, job.askedWidth, job.askedHeight));
    }
}

void SdlRenderBackend::DrawSprite(const DrawCommand& c) {
    if (!c.sprite || c.dst.width < 0.5f || c.dst.height < 0.5f || c.color.a <= 0) return;
    Rect at;
    if (const CachedTexture* t = ShownTexture(c, at)) Blit(*t, at, c);
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::ShownTexture(const DrawCommand& c, Rect& at) {
    if (std::optional<ShownPart> part = ShownPartOf(c)) {
        at = {static_cast<float>(part->x), static_cast<float>(part->y), static_cast<float>(part->width),
              static_cast<float>(part->height)};
        if (part->width == 0 || part->height == 0) return nullptr;  // none of it is shown
        if (const CachedTexture* t = PartTexture(*c.sprite, *part)) return t;
    }
    at = c.dst;
    int w = 0, h = 0;
    RasterSize(c, w, h);
    return SpriteTexture(*c.sprite, w, h, !c.animated);
}

std::optional<SdlRenderBackend::ShownPart> SdlRenderBackend::ShownPartOf(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || !c.sprite->isVector() || c.rotation != 0 ||
        c.flipX || c.flipY || c.animated || c.motionScale != 1 || _brokenSprites.count(c.sprite->id()))
        return std::nullopt;
    auto known = _canvases.find(c.sprite->id());
    if (known == _canvases.end())
        known = _canvases.emplace(c.sprite->id(), SvgWindow::CanvasOf(c.sprite->data())).first;
    if (!known->second) return std::nullopt;
    const SvgWindow::Box& canvas = *known->second;
    int w = 0, h = 0;
    RasterSize(c, w, h);
    // The whole raster the rasteriser would make, which keeps the proportions.
    ShownPart part;
    part.sprite = c.sprite->id();
    part.scale = std::min(static_cast<float>(w) / canvas.width, static_cast<float>(h) / canvas.height);
    part.fullWidth = static_cast<int>(std::ceil(canvas.width * part.scale - 0.01f));
    part.fullHeight = static_cast<int>(std::ceil(canvas.height * part.scale - 0.01f));
    // Only a picture drawn texel for texel (see Blit) is split: its texels land on whole pixels.
    float texels = static_cast<float>(part.fullWidth) * static_cast<float>(part.fullHeight);
    if (texels < kMinSplitTexels || std::fabs(c.dst.width - static_cast<float>(part.fullWidth)) >= 1 ||
        std::fabs(c.dst.height - static_cast<float>(part.fullHeight)) >= 1)
        return std::nullopt;
    int x0 = static_cast<int>(TexelOrigin(c.dst.x, c.dst.width, part.fullWidth));
    int y0 = static_cast<int>(TexelOrigin(c.dst.y, c.dst.height, part.fullHeight));
    int outW = 0, outH = 0;
    OutputSize(outW, outH);
    int left = 0, top = 0, right = outW, bottom = outH;
    if (c.clipped) {
        left = std::max(left, static_cast<int>(std::floor(c.clip.x)));
        top = std::max(top, static_cast<int>(std::floor(c.clip.y)));
        right = std::min(right, static_cast<int>(std::ceil(c.clip.x + c.clip.width)));
        bottom = std::min(bottom, static_cast<int>(std::ceil(c.clip.y + c.clip.height)));
    }
    part.left = std::clamp(left - x0, 0, part.fullWidth);
    part.top = std::clamp(top - y0, 0, part.fullHeight);
    part.width = std::max(0, std::clamp(right - x0, 0, part.fullWidth) - part.left);
    part.height = std::max(0, std::clamp(bottom - y0, 0, part.fullHeight) - part.top);
    part.x = x0 + part.left;
    part.y = y0 + part.top;
    float shown = static_cast<float>(part.width) * static_cast<float>(part.height);
    if (shown >= kSplitBelowShownShare * texels) return std::nullopt;
    // One that shows another part than before is moving: whole, it is rasterised once.
    for (const auto& [kept, t] : _parts)
        if (kept.sprite == part.sprite && kept.fullWidth == part.fullWidth &&
            kept.fullHeight == part.fullHeight && kept != part) {
            _canvases[part.sprite] = std::nullopt;
            return std::nullopt;
        }
    return part;
}

SdlRenderBackend::Raster SdlRenderBackend::RasterisePart(const Sprite& sprite, const ShownPart& part) const {
    Raster r;
    const SvgWindow::Box& canvas = *_canvases.at(part.sprite);
    SvgWindow::Box window{canvas.x + static_cast<float>(part.left) / part.scale,
                          canvas.y + static_cast<float>(part.top) / part.scale,
                          static_cast<float>(part.width) / part.scale,
                          static_cast<float>(part.height) / part.scale};
    if (std::optional<std::string> narrowed = SvgWindow::Narrowed(sprite.data(), window))
        r.surface = DecodeSvg(*narrowed, part.width, part.height, _rasterFormat, _rasterCache, r.facts);
    return r;
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::PartTexture(const Sprite& sprite,
                                                                     const ShownPart& part) {
    if (auto it = _parts.find(part); it != _parts.end()) return &it->second;
    return AddPartTexture(part, TextureOf(RasterisePart(sprite, part), part.width, part.height));
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::AddPartTexture(const ShownPart& part,
                                                                        CachedTexture t) {
    if (!t.usable()) {
        // The whole picture is drawn instead, as for art that is not split.
        _canvases[part.sprite] = std::nullopt;
        return nullptr;
    }
    ++_rasterised;
    if (_parts.size() >= kMaxShownParts) {
        for (auto& [kept, old] : _parts) Release(old);
        _parts.clear();
    }
    return &(_parts[part] = t);
}

void SdlRenderBackend::DrawFill(const DrawCommand& c) {
    if (c.color.a <= 0) return;
    SDL_Color color{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
    SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
    if (SDL_Surface* target = DirectTarget())
        if (SoftwareBlend::FillRect(*target, d, color, DirectClip())) return;
    if (_layer.surface && _intoLayer) {
        _layerMissed = true;
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(_renderer, &d);
}

// The software renderer's own blends cost several times SoftwareBlend's, which
// draws the same pixels, and this way its pictures need no textures.
SDL_Surface* SdlRenderBackend::DirectTarget() {
    if (_intoLayer) return _layer.surface;
    if (!DrawsItself()) return nullptr;
    SDL_RenderFlush(_renderer);  // what the renderer still holds goes first
    return OutputSurface();
}

SDL_Surface* SdlRenderBackend::OutputSurface() const {
    SDL_Surface* output = _surface;
    if (!output)
        if (SDL_Window* window = SDL_RenderGetWindow(_renderer)) output = SDL_GetWindowSurface(window);
    return output && !SDL_MUSTLOCK(output) ? output : nullptr;
}

const SDL_Rect* SdlRenderBackend::DirectClip() const { return _clipped ? &_clip : nullptr; }

const SdlRenderBackend::CachedTexture* SdlRenderBackend::LineTexture(const std::string& line, int pixels,
                                                                     bool bold, TTF_Font* font) {
    TextKey key{line, pixels, bold};
    if (auto it = _lines.find(key); it != _lines.end()) {
        ++_textHits;
        _lineAges.splice(_lineAges.begin(), _lineAges, it->second.age);
        return it->second.texture.usable() ? &it->second.texture : nullptr;
    }
    ++_textMisses;
    CachedTexture t;
    SDL_Surface* s = _lineStore->Find(line, pixels, bold);
    if (!s && !font) font = _fonts.Get(pixels, bold);
    if (!s && font) s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
        if (_draws <= 1) _lineStore->Keep(line, pixels, bold, *s);
        // Text keeps the renderer's default, unsmoothed scaling while a pop grows in.
        t = TextureOf(Raster{s, {}}, s->w, s->h, false);
    }
    if (_lines.size() >= kMaxCachedLines) {
        auto oldest = _lines.find(_lineAges.back());
        Release(oldest->second.texture);
        _lines.erase(oldest);
        _lineAges.pop_back();
    }
    _lineAges.push_front(key);
    auto& entry = _lines[key];
    entry.texture = t;
    entry.age = _lineAges.begin();
    return t.usable() ? &entry.texture : nullptr;
}

void SdlRenderBackend::PlaceText(const DrawCommand& c,
                                 const std::function<void(const CachedTexture&, const Rect&)>& place) {
    // Laid out and rendered at rest, then scaled about the box's centre with a passing motion.
    float motion = c.motionScale > 0 ? c.motionScale : 1;
    const Rect box = motion == 1 ? c.dst : ScaledAboutCentre(c.dst, c.dst, 1 / motion);
    int pixels = static_cast<int>(std::lround(c.fontPixels / motion));
    // Opened only for what the last start did not leave laid out and rendered.
    TTF_Font* font = nullptr;
    bool opened = false;
    auto openFont = [&] {
        if (!opened) font = _fonts.Get(pixels, c.bold);
        opened = true;
        return font != nullptr;
    };
    auto measure = [&](std::string_view s) {
        int w = 0, h = 0;
        if (openFont()) TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    std::string layoutKey = std::to_string(pixels) + (c.bold ? "b" : "r") +
                            (c.wrap ? std::to_string(std::lround(box.width)) : "") + "|" + c.text;
    auto cached = _layouts.find(layoutKey);
    if (cached == _layouts.end()) {
        const std::vector<std::string>* stored = _lineStore->FindLayout(layoutKey);
        if (!stored && !openFont()) return;
        if (_layouts.size() >= kMaxCachedLines) _layouts.clear();
        cached =
            _layouts
                .emplace(layoutKey,
                         stored ? *stored : TextLayout::BreakLines(c.text, box.width + 0.5f, c.wrap, measure))
                .first;
        if (_draws <= 1) _lineStore->KeepLayout(layoutKey, cached->second);
    }
    const std::vector<std::string>& lines = cached->second;
    int skip = _lineStore->FindLineSkip(pixels, c.bold);
    if (skip <= 0) {
        if (!openFont()) return;
        skip = TTF_FontLineSkip(font);
        if (_draws <= 1) _lineStore->KeepLineSkip(pixels, c.bold, skip);
    }
    float lineHeight = static_cast<float>(skip) * c.lineSpacing;
    float total = lineHeight * static_cast<float>(lines.size());
    int v = VerticalPart(c.alignment), hz = HorizontalPart(c.alignment);
    float y = v == 0 ? box.y : v == 1 ? box.y + (box.height - total) / 2 : box.y + box.height - total;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            if (const CachedTexture* t = LineTexture(line, pixels, c.bold, font)) {
                float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
                float x = hz == 0 ? box.x : hz == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
                Rect at{std::round(x), std::round(y + (lineHeight - h) / 2), w, h};
                place(*t, motion == 1 ? at : ScaledAboutCentre(at, box, motion));
            }
        }
        y += lineHeight;
    }
}

void SdlRenderBackend::DrawText(const DrawCommand& c) {
    DrawCommand plain = c;
    plain.rotation = 0;
    plain.flipX = plain.flipY = false;
    PlaceText(c, [&](const CachedTexture& t, const Rect& at) { Blit(t, at, plain); });
}

Rect SdlRenderBackend::SpriteBounds(const DrawCommand& c) {
    if (!c.sprite || c.rotation != 0 || _brokenSprites.count(c.sprite->id())) return c.Bounds();
    int w = 0, h = 0;
    RasterSize(c, w, h);
    const CachedTexture* t = FindSpriteTexture(*c.sprite, w, h, !c.animated);
    if (!t || !t->usable() || t->width <= 0 || t->height <= 0) return c.Bounds();
    // The ink box in list space, mirrored as the sprite is, with a texel and a
    // pixel more on each side for the smoothing of a scaled copy.
    float sx = c.dst.width / static_cast<float>(t->width), sy = c.dst.height / static_cast<float>(t->height);
    float edge = 1 + std::max(sx, sy);
    const RasterFacts& f = t->facts;
    int inkX = c.flipX ? t->width - f.inkX - f.inkWidth : f.inkX;
    int inkY = c.flipY ? t->height - f.inkY - f.inkHeight : f.inkY;
    DrawCommand ink = c;
    ink.dst = {c.dst.x + static_cast<float>(inkX) * sx - edge, c.dst.y + static_cast<float>(inkY) * sy - edge,
               static_cast<float>(f.inkWidth) * sx + 2 * edge,
               static_cast<float>(f.inkHeight) * sy + 2 * edge};
    return ink.Bounds();
}

Rect SdlRenderBackend::CommandBounds(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::Sprite) return SpriteBounds(c);
    if (c.kind != DrawCommand::Kind::Text) return c.Bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    PlaceText(c, [&](const CachedTexture&, const Rect& at) {
        x0 = std::min(x0, at.x), y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x + at.width), y1 = std::max(y1, at.y + at.height);
    });
    if (x1 < x0) return {0, 0, 0, 0};  // nothing drawn
    DrawCommand box = c;
    box.kind = DrawCommand::Kind::Fill;
    box.rotation = 0;
    box.dst = {x0, y0, x1 - x0, y1 - y0};
    return box.Bounds();
}

bool SdlRenderBackend::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!_surface) {
        error = "only the offscreen renderer can save its pixels";
        return false;
    }
    // Never through a symbolic link and only into a regular file, so a prepared link cannot
    // make the screenshot overwrite some other file.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0) {
        error = "cannot write " + file.string() + ": " +
                (fd >= 0 && !S_ISREG(info.st_mode) ? "not a regular file" : std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    FILE* stream = ::fdopen(fd, "wb");
    SDL_RWops* out = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (!out) {
        error = "cannot write " + file.string() + ": " + SDL_GetError();
        stream ? std::fclose(stream) : ::close(fd);
        return false;
    }
    if (IMG_SavePNG_RW(_surface, out, 1) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace bw
