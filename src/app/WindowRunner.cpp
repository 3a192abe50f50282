// The desktop window loop: the mouse acts as a finger, frames follow real time,
// and an idle game waits on events instead of spinning.
#include <algorithm>
#include <cstdio>

#include "app/App.h"
#include "app/Extensions.h"
#include "app/Presentation.h"
#include "platform/audio/AudioOpening.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/os/Debug.h"
#include "platform/os/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/FrameClock.h"
#include "platform/window/GameWindow.h"
#include "platform/window/VideoSession.h"

namespace bw {

namespace {

// How long an unchanged screen waits for input before the next frame; timers
// and countdowns still tick at this rate.
constexpr int kIdleWaitMs = 100;
constexpr int kMinimizedWaitMs = 250;
// Frames never come faster than this, even where vsync does not hold them back
// (virtual displays, some drivers).
constexpr double kMinFrameSeconds = 1.0 / 60;
// A screen whose parts build each other over a few frames still opens at once;
// one that keeps making objects every frame is shown after this many anyway.
constexpr int kMaxHeldOpeningFrames = 8;

int Fail(const std::string& message) { return App::Fail(2, message); }

// When the loop stops on its own: after a number of frames, after some seconds
// of real time, or never (negative).
struct RunLimit {
    int framesLeft;
    double seconds;

    bool Reached(double elapsed) {
        if (framesLeft >= 0 && --framesLeft <= 0) return true;
        return seconds >= 0 && elapsed + 1e-9 >= seconds;
    }
    // How long the loop may still wait for input, in milliseconds.
    int CapWait(int waitMs, double elapsed) const {
        if (seconds < 0) return waitMs;
        return std::clamp(static_cast<int>((seconds - elapsed) * 1000), 0, waitMs);
    }
};

// Once the sound card has answered: sounds go to it from the next frame on.
void TakeAudio(Presentation& p, AudioOpening& opening) {
    std::string error;
    if (auto mixer = opening.Take(error))
        p.SetAudio(std::move(mixer));
    else
        // A computer without a sound card is no fault of the game: one line in the log.
        Log::Get().WriteQuietly(LogLevel::Warning, error + "; the game runs silent");
}

// The icon the package installs beside the assets, else the one this build drew.
std::filesystem::path WindowIcon(const std::filesystem::path& assets) {
    auto installed = (assets / "../icons/hicolor/64x64/apps/brickwave.png").lexically_normal();
    std::error_code ec;
    return std::filesystem::exists(installed, ec) ? installed : std::filesystem::path(BW_BUILD_ICON);
}

void ReportFirstFrame(const App& app, size_t commands) {
    auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - app.started()).count();
    char line[96];
    std::snprintf(line, sizeof line, "first frame shown %.0f ms after start (%zu draw commands)", ms,
                  commands);
    Debug::Log(line);
}

}  // namespace

int RunWindowed(App& app) {
    Presentation* p = Presentation::Of(app);
    if (!p) return Fail("the presentation layer was not installed");
    if (!p->fontError().empty()) return Fail(p->fontError());
    std::unique_ptr<VideoSession> video = app.TakeVideoSession();
    if (video->noDisplay()) return App::NoDisplay(video->error());
    if (!video->ok()) return Fail(video->error());

    std::string error;
    auto window = GameWindow::Open(app.dataFolder() / "window.json", app.options().windowWidth,
                                   app.options().windowHeight, error);
    if (!window) return Fail(error);
    if (auto icon = WindowIcon(app.engine().resources().Root()); window->SetIcon(icon, error))
        Debug::Log("window icon from " + icon.string());
    else
        Log::Get().WriteQuietly(LogLevel::Warning, error + "; the window shows the desktop's default icon");
    auto backend = SdlRenderBackend::ForWindow(window->sdl(), true, error);
    if (!backend) return Fail(error);
    // After the window and the renderer have set SDL's hints; the first frames play into
    // the recording device until the sound card answers.
    AudioOpening audio;
    bool audioTaken = false;

    Engine& engine = app.engine();
    window->SetBackgroundHandler(
        [&engine, p](bool background) { Presentation::OnBackground(engine, p, background); });

    p->renderer().SetBackend(backend.get());
    p->renderer().HoldOpeningFrames(kMaxHeldOpeningFrames);
    InputSystem& input = p->input();
    FrameClock clock;
    RunLimit limit{app.options().frames, app.options().seconds};
    // The first frame goes out at once; the limiter only spaces the ones after it.
    double last = clock.Seconds() - kMinFrameSeconds;
    bool firstShown = false;
    for (;;) {
        bool busy = input.pointerHeld() || input.QueuedCount() > 0;
        int wait = busy                  ? 0
                   : window->minimized() ? kMinimizedWaitMs
                                         : p->renderer().NextFrameWaitMs(kIdleWaitMs);
        if (!window->PumpEvents(input, limit.CapWait(wait, clock.Seconds()))) break;
        int w = 0, h = 0;
        window->OutputSize(w, h);
        Screen::SetSize(w, h);
        Screen::SetSideSafeInset(window->SideSafeInset());
        if (window->TakeRedrawRequest()) p->renderer().Invalidate();
        window->SetTextInput(input.WantsTextInput());

        if (!audioTaken && audio.Done()) {
            audioTaken = true;
            TakeAudio(*p, audio);
        }

        // Frames held before the first picture (see HoldOpeningFrames) go at once.
        if (p->renderer().framesDrawn() > 0) FrameClock::Sleep(kMinFrameSeconds - (clock.Seconds() - last));
        double now = clock.Seconds();
        engine.Frame(static_cast<float>(now - last));
        last = now;
        if (!firstShown && p->renderer().framesDrawn() > 0) {
            firstShown = true;
            ReportFirstFrame(app, p->renderer().lastList().commands.size());
            app.EndDeferredSync();
        }
        if (engine.QuitRequested() || App::StopRequested() || limit.Reached(clock.Seconds())) break;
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
