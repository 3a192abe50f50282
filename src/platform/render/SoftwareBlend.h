#pragma once

#include <SDL2/SDL.h>

#include <memory>

namespace bw {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct LinearRows;

// How a picture is drawn: its blend mode, colour modulation (r, g, b), alpha
// modulation (a) and scaling, as set with SDL_SetTexture{BlendMode,ColorMod,
// AlphaMod,ScaleMode}.
struct CopyStyle {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
};

// Draws into a surface of any 4-byte format the very pixels SDL 2.26's
// software renderer would draw there. `clip` is the renderer's clip rectangle
// (nullptr: none), the viewport is the whole surface and the scale 1.
//
// The draws that dominate a frame (fills; copies with blend NONE or BLEND
// into an ARGB8888 or RGB888 target, an unmodulated BLEND only on x86, where
// SDL's blitter for it is known) run in fused loops the compiler widens; on
// x86-64 a linear scaled one samples the source in the same loop, with the
// arithmetic of SDL's SSE2 stretch, instead of stretching it first.
// Every other copy, and a nearest scaled one that stays on the surface, goes
// through SDL's own surface functions in the order the renderer calls them,
// so it comes out the same.
//
// A call returns false, having drawn nothing, only where nothing can be drawn:
// a target that is not 4 bytes a pixel or needs locking, a source that is not
// ARGB8888, has no pixels or needs locking, a blend mode SDL cannot blit with
// (a composed one), a scaled copy from or to more than 65535 pixels a side; a
// fill also refuses a target whose channels are not bytes (ARGB2101010).
class SoftwareBlend {
public:
    SoftwareBlend();
    ~SoftwareBlend();
    SoftwareBlend(const SoftwareBlend&) = delete;
    SoftwareBlend& operator=(const SoftwareBlend&) = delete;

    // SDL_RenderFillRectF with the draw blend mode BLEND and the draw colour `color`.
    static bool FillRect(SDL_Surface& target, const SDL_FRect& rect, SDL_Color color, const SDL_Rect* clip);

    // SDL_RenderCopyF(renderer, texture, nullptr, &dst) for a texture holding
    // `source` drawn with `style`. Where SDL blits it, the source's blend mode
    // and modulation are left set as the draw needed them (as the renderer
    // leaves its textures' surfaces), so its blit map survives between calls.
    bool Copy(SDL_Surface& target, SDL_Surface& source, const SDL_FRect& dst, const CopyStyle& style,
              const SDL_Rect* clip);

private:
    // The scaled picture, kept between calls so a frame allocates nothing.
    SDL_Surface* Scratch(int w, int h);

    SurfacePtr _scratch;
    std::unique_ptr<LinearRows> _linear;
};

}  // namespace bw
