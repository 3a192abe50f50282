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

#include <algorithm>
#include <cmath>

#include "platform/os/Debug.h"
#include "platform/render/TextLayout.h"

namespace bw {

namespace {

constexpr size_t kMaxCachedLines = 1024;
constexpr int kMaxTextureSide = 4096;
constexpr size_t kMaxSizesPerSprite = 3;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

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

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface) {}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, bool vsync,
                                                              std::string& error) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);  // any renderer beats none
    if (!renderer) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, nullptr));
    if (!backend->_fonts.Open(error)) return nullptr;
    return backend;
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
    return backend;
}

void SdlRenderBackend::ClearCaches() {
    for (auto& [id, list] : _sprites)
        for (auto& t : list) SDL_DestroyTexture(t.texture);
    _sprites.clear();
    _brokenSprites.clear();
    for (auto& [key, entry] : _lines) SDL_DestroyTexture(entry.texture.texture);
    _lines.clear();
    _lineAges.clear();
    _layouts.clear();
}

SdlRenderBackend::~SdlRenderBackend() {
    ClearCaches();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void SdlRenderBackend::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) width = height = 0;
}

void SdlRenderBackend::Draw(const DrawList& list) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipped = false;
    const Color& c = list.clearColor;
    SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderClear(_renderer);
    for (const DrawCommand& command : list.commands) {
        SetClip(command);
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
    if (_clipped) SDL_RenderSetClipRect(_renderer, nullptr);
    _clipped = false;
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
    if (_clipped && r.x == _clip[0] && r.y == _clip[1] && r.w == _clip[2] && r.h == _clip[3]) return;
    _clipped = true;
    _clip[0] = r.x, _clip[1] = r.y, _clip[2] = r.w, _clip[3] = r.h;
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderBackend::Blit(const CachedTexture& t, const Rect& dst, const DrawCommand& c) {
    SDL_SetTextureColorMod(t.texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(c.color.a));
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (c.rotation == 0 && flip == 0)
        SDL_RenderCopyF(_renderer, t.texture, nullptr, &d);
    else
        SDL_RenderCopyExF(_renderer, t.texture, nullptr, &d, c.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::SpriteTexture(const Sprite& sprite, int width,
                                                                       int height) {
    if (_brokenSprites.count(sprite.id())) return nullptr;
    auto& sizes = _sprites[sprite.id()];
    if (!sprite.isVector()) {
        if (!sizes.empty()) return sizes.front().texture ? &sizes.front() : nullptr;
        width = static_cast<int>(sprite.pixelSize().x);
        height = static_cast<int>(sprite.pixelSize().y);
    } else {
        for (auto& t : sizes)
            if (t.width >= width && t.height >= height && t.width <= width * 3 / 2 + 8 &&
                t.height <= height * 3 / 2 + 8)
                return &t;
        width = Bucket(static_cast<float>(width));
        height = Bucket(static_cast<float>(height));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.data().data(), static_cast<int>(sprite.data().size()));
    SDL_Surface* surface =
        sprite.isVector() ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadTyped_RW(rw, 0, "PNG");
    SDL_RWclose(rw);
    CachedTexture entry;
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!entry.texture) {
        // Reported once; the sprite then draws nothing rather than retrying every frame.
        Debug::LogError("sprite " + sprite.path() + " cannot be rasterised: " + SDL_GetError() +
                        "; nothing is drawn in its place");
        _brokenSprites.insert(sprite.id());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    if (sizes.size() >= kMaxSizesPerSprite) {
        SDL_DestroyTexture(sizes.front().texture);
        sizes.erase(sizes.begin());
    }
    sizes.push_back(entry);
    return &sizes.back();
}

void SdlRenderBackend::DrawSprite(const DrawCommand& c) {
    if (!c.sprite || c.dst.width < 0.5f || c.dst.height < 0.5f || c.color.a <= 0) return;
    int w = std::min(static_cast<int>(std::ceil(c.dst.width)), kMaxTextureSide);
    int h = std::min(static_cast<int>(std::ceil(c.dst.height)), kMaxTextureSide);
    if (const CachedTexture* t = SpriteTexture(*c.sprite, w, h)) Blit(*t, c.dst, c);
}

void SdlRenderBackend::DrawFill(const DrawCommand& c) {
    if (c.color.a <= 0) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
    SDL_RenderFillRectF(_renderer, &d);
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::LineTexture(const std::string& line, int pixels,
                                                                     bool bold, TTF_Font* font) {
    TextKey key{line, pixels, bold};
    if (auto it = _lines.find(key); it != _lines.end()) {
        ++_textHits;
        _lineAges.splice(_lineAges.begin(), _lineAges, it->second.age);
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    ++_textMisses;
    CachedTexture t;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        t.texture = SDL_CreateTextureFromSurface(_renderer, s);
        t.width = s->w;
        t.height = s->h;
        SDL_FreeSurface(s);
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    if (_lines.size() >= kMaxCachedLines) {
        auto oldest = _lines.find(_lineAges.back());
        SDL_DestroyTexture(oldest->second.texture.texture);
        _lines.erase(oldest);
        _lineAges.pop_back();
    }
    _lineAges.push_front(key);
    auto& entry = _lines[key];
    entry.texture = t;
    entry.age = _lineAges.begin();
    return t.texture ? &entry.texture : nullptr;
}

void SdlRenderBackend::DrawText(const DrawCommand& c) {
    int pixels = static_cast<int>(std::lround(c.fontPixels));
    TTF_Font* font = _fonts.Get(pixels, c.bold);
    if (!font) return;
    auto measure = [&](std::string_view s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    std::string layoutKey = std::to_string(pixels) + (c.bold ? "b" : "r") +
                            (c.wrap ? std::to_string(std::lround(c.dst.width)) : "") + "|" + c.text;
    auto cached = _layouts.find(layoutKey);
    if (cached == _layouts.end()) {
        if (_layouts.size() >= kMaxCachedLines) _layouts.clear();
        cached =
            _layouts.emplace(layoutKey, TextLayout::BreakLines(c.text, c.dst.width + 0.5f, c.wrap, measure))
                .first;
    }
    const std::vector<std::string>& lines = cached->second;
    float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * c.lineSpacing;
    float total = lineHeight * static_cast<float>(lines.size());
    int v = VerticalPart(c.alignment), hz = HorizontalPart(c.alignment);
    float y = v == 0   ? c.dst.y
              : v == 1 ? c.dst.y + (c.dst.height - total) / 2
                       : c.dst.y + c.dst.height - total;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            if (const CachedTexture* t = LineTexture(line, pixels, c.bold, font)) {
                float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
                float x = hz == 0   ? c.dst.x
                          : hz == 1 ? c.dst.x + (c.dst.width - w) / 2
                                    : c.dst.x + c.dst.width - w;
                DrawCommand plain = c;
                plain.rotation = 0;
                plain.flipX = plain.flipY = false;
                Blit(*t, {std::round(x), std::round(y + (lineHeight - h) / 2), w, h}, plain);
            }
        }
        y += lineHeight;
    }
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
