// A frame of 200 sprites and 60 text labels drawn through the engine, against
// the same picture drawn with raw SDL calls, on the software renderer at
// 1080 x 1920 and (BW_BENCH_WINDOW=1, e.g. under xvfb-run) on the accelerated
// renderer of a window. The ratio of the two is the engine's overhead.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace bw {
namespace {

constexpr int kW = 1080, kH = 1920, kSprites = 200, kLabels = 60;

// Where a scene is drawn: a software surface, or a hidden window's accelerated renderer.
struct Target {
    // Stays null for a software target; otherwise owned here and destroyed in the destructor.
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderBackend> backend;
    // `w` and `h` size only the software surface; a window takes kW x kH whatever is passed.
    // Failure does not throw: it leaves `backend` null, and users must test that before drawing.
    explicit Target(bool accelerated, int w = kW, int h = kH) {
        std::string error;
        if (accelerated) {
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
            if (window) backend = SdlRenderBackend::ForWindow(window, false, error);
        } else {
            backend = SdlRenderBackend::ForSurface(w, h, error);
        }
    }
    ~Target() {
        // The backend goes first, while the window it draws to still exists.
        backend.reset();
        if (window) SDL_DestroyWindow(window);
    }
};

// World units, y up: 20 columns 0.5 apart and 10 rows 1.2 apart. Sprite 0 is centred at (-4.75,
// -6), sprite 199 at (4.75, 4.8).
Vec2 SpriteSpot(int i) {
    return {static_cast<float>(i % 20) * 0.5f - 4.75f, static_cast<float>(i / 20) * 1.2f - 6};
}
// Pixels from the centre of the screen, y up: 4 columns and 15 rows. Label 0 is at (-390, -880),
// label 59 at (390, 800).
Vec2 LabelSpot(int i) {
    return {static_cast<float>(i % 4) * 260 - 390, static_cast<float>(i / 4) * 120 - 880};
}
// The number makes each label's text different, so no two labels can share one rendered picture.
std::string LabelText(int i) { return "第" + std::to_string(i + 1) + "关 丛林花园"; }

void BuildScene(World& world) {
    GameObject& cam = world.Create("Main Camera");
    cam.SetTag("MainCamera");
    // Half the visible height in world units. RawScene::ppu repeats this 9.6, and the two must
    // change together or the pictures differ in scale.
    cam.AddComponent<Camera>().orthographicSize = 9.6f;
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = world.Create("S" + std::to_string(i));
        Vec2 p = SpriteSpot(i);
        o.transform().SetLocalPosition({p.x, p.y, 0});
        o.AddComponent<SpriteRenderer>().SetSprite("Art/Gallery/Brick");
    }
    GameObject& canvas = world.Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < kLabels; ++i)
        UiFactory::Label(canvas, "L" + std::to_string(i), LabelText(i), 36, {0.5f, 0.5f}, LabelSpot(i),
                         {400, 60});
}

// The scene through the engine: draw list built from the scene each frame,
// drawn by the backend with every command (no layer, so that the figure is
// the cost of drawing, not of skipping it).
struct EngineScene {
    Engine engine;
    Target target;
    // Kept between frames and handed to BuildDrawList again each time.
    DrawList list;
    explicit EngineScene(bool accelerated) : engine(Options()), target(accelerated) {
        BuildScene(engine.world());
        if (target.backend) target.backend->SetLayerCache(false);
    }
    static Engine::Options Options() {
        // Options() is evaluated as the engine's constructor argument, so the screen size is set
        // before the engine exists.
        Screen::SetSize(kW, kH);
        Engine::Options options;
        options.assets = BW_BENCH_ASSETS;
        return options;
    }
    void Frame() {
        SceneRenderer::BuildDrawList(engine.world(), kW, kH, list);
        target.backend->Draw(list);
        // SDL queues its draw commands; flushing carries them out inside the timed frame.
        // RawScene::Frame ends the same way.
        SDL_RenderFlush(target.backend->renderer());
    }
};

// The same picture with SDL alone: textures made once, then copied.
struct RawScene {
    // The textures below belong to this target's renderer. The destructor body frees them before
    // this member is destroyed.
    Target target;
    SDL_Texture* brick = nullptr;
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> labels;
    // Pixels per world unit: 1920 / 19.2, about 100.
    float ppu = kH / (2 * 9.6f);

    explicit RawScene(bool accelerated) : target(accelerated) {
        // Leaves `brick` null and `labels` empty; Frame must not be called on such a scene.
        if (!target.backend) return;
        SDL_Renderer* r = target.backend->renderer();
        int side = static_cast<int>(ppu);
        SDL_RWops* rw =
            SDL_RWFromFile((std::string(BW_BENCH_ASSETS) + "/Art/Gallery/Brick.svg").c_str(), "rb");
        // The side is rounded up to a multiple of 8: 99 or 100 both give 104. The copy in Frame
        // then scales the picture down slightly.
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, (side + 7) / 8 * 8, (side + 7) / 8 * 8);
        // The SVG loader does not close the stream it reads, so it is closed here.
        SDL_RWclose(rw);
        brick = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        // The font comes from the backend's own library and is not closed here; 36 matches the
        // label size in BuildScene.
        TTF_Font* font = target.backend->fonts().Get(36, false);
        for (int i = 0; i < kLabels; ++i) {
            // Rendered white, because the colour modulation in Frame multiplies it down to the
            // final grey.
            SDL_Surface* t = TTF_RenderUTF8_Blended(font, LabelText(i).c_str(), {255, 255, 255, 255});
            Vec2 p = LabelSpot(i);
            // Turns a centre with y up into a top-left corner with y down. Label 0 is centred at
            // 540 - 390 = 150 across and 960 + 880 = 1840 down, then moved by half its own size.
            labels.push_back(
                {SDL_CreateTextureFromSurface(r, t),
                 {kW / 2.0f + p.x - t->w / 2.0f, kH / 2.0f - p.y - t->h / 2.0f, float(t->w), float(t->h)}});
            SDL_FreeSurface(t);
        }
    }
    ~RawScene() {
        for (auto& [tex, d] : labels) SDL_DestroyTexture(tex);
        if (brick) SDL_DestroyTexture(brick);
    }
    void Frame() {
        SDL_Renderer* r = target.backend->renderer();
        SDL_SetRenderDrawColor(r, 28, 33, 46, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) {
            Vec2 p = SpriteSpot(i);
            // Scales world units to pixels, flips y and steps back half a side. With about 100
            // pixels per unit, sprite 0 starts near x = 540 - 475 - 50 = 15 and y = 960 + 600 - 50
            // = 1510.
            SDL_FRect d{kW / 2.0f + p.x * ppu - ppu / 2, kH / 2.0f - p.y * ppu - ppu / 2, ppu, ppu};
            // Set for every copy although the values never change, so these calls count in the raw
            // frame's cost.
            SDL_SetTextureColorMod(brick, 255, 255, 255);
            SDL_SetTextureAlphaMod(brick, 255);
            SDL_RenderCopyF(r, brick, nullptr, &d);
        }
        for (auto& [tex, d] : labels) {
            // Modulation multiplies each channel by 51/255, turning the white glyphs dark grey.
            SDL_SetTextureColorMod(tex, 51, 51, 51);
            SDL_RenderCopyF(r, tex, nullptr, &d);
        }
        SDL_RenderFlush(r);
    }
};

void EngineFrame(benchmark::State& state, bool accelerated) {
    EngineScene scene(accelerated);
    // The scene's constructor tolerates a missing backend but Frame dereferences it, so this test
    // has to come before the loop.
    if (!scene.target.backend)
        return state.SkipWithError("no renderer (accelerated runs need a display: xvfb-run)");
    for (auto _ : state) scene.Frame();
}

void RawFrame(benchmark::State& state, bool accelerated) {
    RawScene scene(accelerated);
    if (!scene.target.backend)
        return state.SkipWithError("no renderer (accelerated runs need a display: xvfb-run)");
    for (auto _ : state) scene.Frame();
}

// Both in one run, frame by frame in turn, so that both see the same machine
// load; `ratio` is the engine's frame over raw SDL's.
void EngineVsRaw(benchmark::State& state, bool accelerated) {
    EngineScene engine(accelerated);
    RawScene raw(accelerated);
    if (!engine.target.backend || !raw.target.backend)
        return state.SkipWithError("no renderer (accelerated runs need a display: xvfb-run)");
    using Clock = std::chrono::steady_clock;
    // Separate sums are needed because the benchmark's own time covers both frames together.
    Clock::duration engineTime{}, rawTime{};
    // The raw scene needs no such frame, since its constructor already made its textures.
    engine.Frame();  // rasterise and lay out once, outside the figures
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.Frame();
        // One reading ends the engine's span and starts the raw one.
        auto t1 = Clock::now();
        raw.Frame();
        engineTime += t1 - t0;
        rawTime += Clock::now() - t1;
    }
    auto ms = [&](Clock::duration d) {
        // Average milliseconds per iteration; called only after the loop, when the iteration count
        // is final.
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["engine_ms"] = ms(engineTime);
    state.counters["raw_ms"] = ms(rawTime);
    state.counters["ratio"] = ms(engineTime) / ms(rawTime);
}

// Only the variable's presence counts, so setting it to 0 also asks for a window.
bool WindowWanted() { return std::getenv("BW_BENCH_WINDOW") != nullptr; }

void BM_FrameEngineSoftware(benchmark::State& s) { EngineFrame(s, false); }
void BM_FrameRawSoftware(benchmark::State& s) { RawFrame(s, false); }
void BM_FrameEngineAccelerated(benchmark::State& s) {
    // Tested before any scene is built, so a run without the variable opens no window.
    if (!WindowWanted()) return s.SkipWithError("set BW_BENCH_WINDOW=1 (under xvfb-run)");
    EngineFrame(s, true);
}
void BM_FrameRawAccelerated(benchmark::State& s) {
    if (!WindowWanted()) return s.SkipWithError("set BW_BENCH_WINDOW=1 (under xvfb-run)");
    RawFrame(s, true);
}
BENCHMARK(BM_FrameEngineSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRawSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEngineAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRawAccelerated)->Unit(benchmark::kMillisecond);
void BM_FrameEngineVsRawSoftware(benchmark::State& s) { EngineVsRaw(s, false); }
void BM_FrameEngineVsRawAccelerated(benchmark::State& s) {
    if (!WindowWanted()) return s.SkipWithError("set BW_BENCH_WINDOW=1 (under xvfb-run)");
    EngineVsRaw(s, true);
}
BENCHMARK(BM_FrameEngineVsRawSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEngineVsRawAccelerated)->Unit(benchmark::kMillisecond);

// One label drawn from the cache against one rendered afresh each time.
void TextDraw(benchmark::State& state, bool hit) {
    Target target(false, 512, 128);  // small, so that clearing does not hide the text cost
    if (!target.backend) return state.SkipWithError("no renderer");
    DrawList list;
    list.Reset(512, 128, Color::Black());
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = "第12关 丛林花园";
    c.fontPixels = 36;
    c.dst = {100, 100, 400, 60};
    list.commands.push_back(c);
    long i = 0;
    for (auto _ : state) {
        // The counter never repeats within a run, so every draw meets a text new to this target's
        // cache. Building the string is part of the timed work.
        if (!hit) list.commands[0].text = "第" + std::to_string(++i) + "关 丛林花园";
        target.backend->Draw(list);
    }
}
void BM_TextCacheHit(benchmark::State& s) { TextDraw(s, true); }
void BM_TextCacheMiss(benchmark::State& s) { TextDraw(s, false); }
BENCHMARK(BM_TextCacheHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextCacheMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
