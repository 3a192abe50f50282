#pragma once

#include <SDL.h>

#include <memory>

namespace bw {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Pixels of an ARGB8888 picture that SoftwareBlend reads: a locked streaming
// texture or a surface's pixels.
struct BlendSource {
    const void* pixels = nullptr;
    int pitch = 0;
    int w = 0;
    int h = 0;

    static BlendSource Of(const SDL_Surface& surface) {
        return {surface.pixels, surface.pitch, surface.w, surface.h};
    }
};

// How a texture is drawn: its blend mode, colour modulation (r, g, b) and alpha
// modulation (a), as set with SDL_SetTexture{BlendMode,ColorMod,AlphaMod}.
struct CopyStyle {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};
};

// Draws straight into an ARGB8888 or RGB888 surface the very pixels SDL 2.26's
// software renderer would draw there, in fewer passes and with loops the
// compiler widens. `clip` is the renderer's clip rectangle (nullptr: none),
// the viewport is the whole surface and the scale 1.
//
// Each call returns false, having drawn nothing, where it would not match SDL:
// another surface format, a blend mode other than NONE and BLEND, a blended
// copy without modulation away from x86 (SDL's blitter for it differs by CPU),
// sizes SDL refuses to scale. The caller then draws through SDL.
class SoftwareBlend {
public:
    SoftwareBlend();
    ~SoftwareBlend();
    SoftwareBlend(const SoftwareBlend&) = delete;
    SoftwareBlend& operator=(const SoftwareBlend&) = delete;

    // SDL_RenderFillRectF with the draw blend mode BLEND and the draw colour `color`.
    static bool FillRect(SDL_Surface& target, const SDL_FRect& rect, SDL_Color color, const SDL_Rect* clip);

    // SDL_RenderCopyF(renderer, texture, nullptr, &dst) for a texture holding
    // `source` with linear scaling and `style`.
    bool Copy(SDL_Surface& target, const BlendSource& source, const SDL_FRect& dst, const CopyStyle& style,
              const SDL_Rect* clip);

private:
    // The scaled picture, kept between calls so a frame allocates nothing.
    SDL_Surface* Scratch(int w, int h);

    SurfacePtr scratch_;
};

}  // namespace bw
