// The two draws that dominate a software-rendered frame, through SDL's software
// renderer and through SoftwareBlend, on the 972 x 1728 XRGB surface of a
// window: the dimming fill behind a pop over the whole output, and a pop panel
// growing in (856 x 1200 scaled to 754 x 967 at alpha 51), plus the same panel
// unscaled, and scaled without modulation, and its first copy; and a 130 x 130 brick blended
// unscaled without modulation, the draw a board repeats most.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/render/SoftwareBlend.h"

namespace bw {
namespace {

constexpr int kOutW = 972;
constexpr int kOutH = 1728;
constexpr int kPanelW = 856;
constexpr int kPanelH = 1200;
constexpr int kBrick = 130;
constexpr SDL_Color kDim{0, 0, 0, 150};
constexpr SDL_FRect kWhole{0, 0, kOutW, kOutH};
constexpr SDL_FRect kGrowing{109, 380.5f, 754, 967};
constexpr SDL_FRect kUnscaled{58, 264, kPanelW, kPanelH};
constexpr SDL_FRect kBrickAt{421, 800, kBrick, kBrick};
constexpr CopyStyle kFading{SDL_BLENDMODE_BLEND, {255, 255, 255, 51}};
constexpr CopyStyle kShown{SDL_BLENDMODE_BLEND, {255, 255, 255, 255}};

SurfacePtr Noise(Uint32 format, int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = rng();
    }
    return s;
}

struct Scene {
    SurfacePtr out = Noise(SDL_PIXELFORMAT_RGB888, kOutW, kOutH);
    SurfacePtr panel;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out.get());
    SDL_Texture* texture = nullptr;

    explicit Scene(int w = kPanelW, int h = kPanelH) : panel(Noise(SDL_PIXELFORMAT_ARGB8888, w, h)) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_UpdateTexture(texture, nullptr, panel->pixels, panel->pitch);
        SDL_SetTextureBlendMode(texture, kFading.blend);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureAlphaMod(texture, kFading.mod.a);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, kDim.r, kDim.g, kDim.b, kDim.a);
    }
    ~Scene() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

void BM_DimFillSdl(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        SDL_RenderFillRectF(scene.renderer, &kWhole);
        SDL_RenderFlush(scene.renderer);
    }
}

void BM_DimFillOurs(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) SoftwareBlend::FillRect(*scene.out, kWhole, kDim, nullptr);
}

// `picture` is the size of the picture drawn to `at`.
void CopySdl(benchmark::State& state, SDL_Point picture, const SDL_FRect& at, const CopyStyle& style) {
    Scene scene(picture.x, picture.y);
    SDL_SetTextureAlphaMod(scene.texture, style.mod.a);
    for (auto _ : state) {
        SDL_RenderCopyF(scene.renderer, scene.texture, nullptr, &at);
        SDL_RenderFlush(scene.renderer);
    }
}

void CopyOurs(benchmark::State& state, SDL_Point picture, const SDL_FRect& at, const CopyStyle& style) {
    Scene scene(picture.x, picture.y);
    SoftwareBlend blend;
    for (auto _ : state) {
        if (!blend.Copy(*scene.out, *scene.panel, at, style, nullptr)) {
            return state.SkipWithError("declined");
        }
    }
}

constexpr SDL_Point kPanel{kPanelW, kPanelH};
constexpr SDL_Point kBrickSize{kBrick, kBrick};

// The first copy of a frame that a fresh SoftwareBlend draws, as a layer's
// opening frame does: whatever memory it needs is new.
void BM_FirstGrowingPanelOurs(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        SoftwareBlend blend;
        if (!blend.Copy(*scene.out, *scene.panel, kGrowing, kFading, nullptr)) {
            return state.SkipWithError("declined");
        }
    }
}

void BM_GrowingPanelSdl(benchmark::State& s) { CopySdl(s, kPanel, kGrowing, kFading); }
void BM_GrowingPanelOurs(benchmark::State& s) { CopyOurs(s, kPanel, kGrowing, kFading); }
void BM_FadingPanelSdl(benchmark::State& s) { CopySdl(s, kPanel, kUnscaled, kFading); }
void BM_FadingPanelOurs(benchmark::State& s) { CopyOurs(s, kPanel, kUnscaled, kFading); }
void BM_GrownPanelSdl(benchmark::State& s) { CopySdl(s, kPanel, kGrowing, kShown); }
void BM_GrownPanelOurs(benchmark::State& s) { CopyOurs(s, kPanel, kGrowing, kShown); }
void BM_BrickSdl(benchmark::State& s) { CopySdl(s, kBrickSize, kBrickAt, kShown); }
void BM_BrickOurs(benchmark::State& s) { CopyOurs(s, kBrickSize, kBrickAt, kShown); }

BENCHMARK(BM_DimFillSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DimFillOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowingPanelSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowingPanelOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstGrowingPanelOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadingPanelSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadingPanelOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrownPanelSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrownPanelOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrickSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrickOurs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
