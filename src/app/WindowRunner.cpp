// The desktop window loop: the mouse acts as a finger, frames follow real time,
// and an idle game waits on events instead of spinning.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdio>

#include "app/App.h"
#include "app/Extensions.h"
#include "app/Presentation.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/os/Debug.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/GameWindow.h"

namespace bw {

namespace {

// How long an unchanged screen waits for input before the next frame; timers
// and countdowns still tick at this rate.
constexpr int kIdleWaitMs = 100;
constexpr int kMinimizedWaitMs = 250;
// Frames never come faster than this, even where vsync does not hold them back
// (virtual displays, some drivers).
constexpr double kMinFrameSeconds = 1.0 / 60;

int Fail(const std::string& message) {
    std::fprintf(stderr, "brickwave: %s\n", message.c_str());
    Debug::LogError(message);
    return 2;
}

// Owns SDL's video subsystem for the window's lifetime.
struct VideoSubsystem {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~VideoSubsystem() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

void OpenAudio(Presentation& p) {
    std::string error;
    if (auto mixer = MixerAudioDevice::Open(error))
        p.SetAudio(std::move(mixer));
    else
        Debug::LogWarning(error + "; the game runs silent");
}

}  // namespace

int RunWindowed(App& app) {
    Presentation* p = Presentation::Of(app);
    if (!p) return Fail("the presentation layer was not installed");
    if (!p->fontError().empty()) return Fail(p->fontError());
    VideoSubsystem video;
    if (!video.ok) return Fail(std::string("cannot start SDL video: ") + SDL_GetError());

    std::string error;
    auto window = GameWindow::Open(app.dataFolder() / "window.json", app.options().windowWidth,
                                   app.options().windowHeight, error);
    if (!window) return Fail(error);
    auto backend = SdlRenderBackend::ForWindow(window->sdl(), true, error);
    if (!backend) return Fail(error);
    OpenAudio(*p);

    Engine& engine = app.engine();
    // Backgrounding may come from SDL's event thread on a phone: the flush is the
    // store's own synchronous commit and the pause is the mixer's.
    window->SetBackgroundHandler([&engine, p](bool background) {
        if (AudioDevice* audio = p->audio()) audio->SetPaused(background);
        if (background)
            if (PrefsStore* prefs = engine.prefs()) prefs->Flush();
    });

    p->renderer().SetBackend(backend.get());
    InputSystem& input = p->input();
    Uint64 last = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int framesLeft = app.options().frames;
    for (;;) {
        bool busy = p->renderer().drewLastFrame() || input.pointerHeld() || input.QueuedCount() > 0;
        int wait = busy ? 0 : window->minimized() ? kMinimizedWaitMs : kIdleWaitMs;
        if (!window->PumpEvents(input, wait)) break;
        int w = 0, h = 0;
        window->OutputSize(w, h);
        Screen::SetSize(w, h);
        Screen::SetSideSafeInset(window->SideSafeInset());
        if (window->TakeRedrawRequest()) p->renderer().Invalidate();
        window->SetTextInput(input.WantsTextInput());

        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        if (elapsed < kMinFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - elapsed) * 1000));
            now = SDL_GetPerformanceCounter();
        }
        engine.Frame(static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        if (engine.QuitRequested() || (framesLeft >= 0 && --framesLeft <= 0)) break;
    }
    p->renderer().SetBackend(nullptr);
    window->SetBackgroundHandler(nullptr);
    return 0;
}

bool WriteScreenshot(App& app, const char* file) {
    Presentation* p = Presentation::Of(app);
    if (!p) {
        Fail("the presentation layer was not installed");
        return false;
    }
    if (!p->fontError().empty()) {
        Fail(p->fontError());
        return false;
    }
    std::string error;
    auto backend = SdlRenderBackend::ForSurface(Screen::width(), Screen::height(), error);
    if (!backend) {
        Fail(error);
        return false;
    }
    DrawList list;
    SceneRenderer::BuildDrawList(app.engine().world(), Screen::width(), Screen::height(), list);
    backend->Draw(list);
    if (!backend->SavePng(file, error)) {
        Fail(error);
        return false;
    }
    return true;
}

}  // namespace bw
