// The two draws that dominate a software-rendered frame, through SDL's software
// renderer and through SoftwareBlend, on the 972 x 1728 XRGB surface of a
// window: the dimming fill behind a pop over the whole output, and a pop panel
// growing in (856 x 1200 scaled to 754 x 967 at alpha 51), plus the same panel
// unscaled, and scaled without modulation.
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
constexpr SDL_Color kDim{0, 0, 0, 150};
constexpr SDL_FRect kWhole{0, 0, kOutW, kOutH};
constexpr SDL_FRect kGrowing{109, 380.5f, 754, 967};
constexpr SDL_FRect kUnscaled{58, 264, kPanelW, kPanelH};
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
    SurfacePtr panel = Noise(SDL_PIXELFORMAT_ARGB8888, kPanelW, kPanelH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out.get());
    SDL_Texture* texture = nullptr;

    Scene() {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kPanelW,
                                    kPanelH);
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

void PanelSdl(benchmark::State& state, const SDL_FRect& at, const CopyStyle& style = kFading) {
    Scene scene;
    SDL_SetTextureAlphaMod(scene.texture, style.mod.a);
    for (auto _ : state) {
        SDL_RenderCopyF(scene.renderer, scene.texture, nullptr, &at);
        SDL_RenderFlush(scene.renderer);
    }
}

void PanelOurs(benchmark::State& state, const SDL_FRect& at, const CopyStyle& style = kFading) {
    Scene scene;
    SoftwareBlend blend;
    for (auto _ : state) {
        if (!blend.Copy(*scene.out, BlendSource::Of(*scene.panel), at, style, nullptr)) {
            return state.SkipWithError("declined");
        }
    }
}

void BM_GrowingPanelSdl(benchmark::State& s) { PanelSdl(s, kGrowing); }
void BM_GrowingPanelOurs(benchmark::State& s) { PanelOurs(s, kGrowing); }
void BM_FadingPanelSdl(benchmark::State& s) { PanelSdl(s, kUnscaled); }
void BM_FadingPanelOurs(benchmark::State& s) { PanelOurs(s, kUnscaled); }
void BM_GrownPanelSdl(benchmark::State& s) { PanelSdl(s, kGrowing, kShown); }
void BM_GrownPanelOurs(benchmark::State& s) { PanelOurs(s, kGrowing, kShown); }

BENCHMARK(BM_DimFillSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DimFillOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowingPanelSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowingPanelOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadingPanelSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadingPanelOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrownPanelSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrownPanelOurs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
