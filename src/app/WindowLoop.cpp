#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/App.h"
#include "app/Presentation.h"
#include "platform/audio/AudioOpening.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/os/Debug.h"
#include "platform/os/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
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

// Once the sound card has answered: sounds go to it from the next frame on.
void TakeAudio(Presentation& p, AudioOpening& opening) {
    std::string error;
    if (auto mixer = opening.Take(error))
        p.SetAudio(std::move(mixer));
    else
        // A computer without a sound card is no fault of the game: one line in the log.
        Log::Get().WriteQuietly(LogLevel::Warning, error + "; the game runs silent");
}

#ifndef __EMSCRIPTEN__  // a page's tab shows the page's icon
// The icon the package installs beside the assets, else the one this build drew.
std::filesystem::path WindowIcon(const std::filesystem::path& assets) {
    auto installed = (assets / "../icons/hicolor/64x64/apps/brickwave.png").lexically_normal();
    std::error_code ec;
    return std::filesystem::exists(installed, ec) ? installed : std::filesystem::path(BW_BUILD_ICON);
}
#endif

void ReportFirstFrame(const App& app, size_t commands) {
    auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - app.started()).count();
    char line[96];
    std::snprintf(line, sizeof line, "first frame shown %.0f ms after start (%zu draw commands)", ms,
                  commands);
    Debug::Log(line);
}

}  // namespace

std::unique_ptr<WindowLoop> WindowLoop::Open(App& app, int& exitCode) {
    Presentation* p = Presentation::Of(app);
    if (!p) {
        exitCode = Fail("the presentation layer was not installed");
        return nullptr;
    }
    if (!p->fontError().empty()) {
        exitCode = Fail(p->fontError());
        return nullptr;
    }
    std::unique_ptr<VideoSession> video = app.TakeVideoSession();
    if (video->noDisplay()) {
        exitCode = App::NoDisplay(video->error());
        return nullptr;
    }
    if (!video->ok()) {
        exitCode = Fail(video->error());
        return nullptr;
    }
    std::unique_ptr<WindowLoop> loop(new WindowLoop(app, *p, std::move(video)));
    std::string error;
    loop->_window = GameWindow::Open(app.dataFolder() / "window.json", app.options().windowWidth,
                                     app.options().windowHeight, error);
    if (!loop->_window) {
        exitCode = Fail(error);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    if (auto icon = WindowIcon(app.engine().resources().Root()); loop->_window->SetIcon(icon, error))
        Debug::Log("window icon from " + icon.string());
    else
        Log::Get().WriteQuietly(LogLevel::Warning, error + "; the window shows the desktop's default icon");
#endif
    loop->_backend = SdlRenderBackend::ForWindow(loop->_window->sdl(), true, error);
    if (!loop->_backend) {
        exitCode = Fail(error);
        return nullptr;
    }
    Engine& engine = app.engine();
    loop->_window->SetBackgroundHandler(
        [&engine, p](bool background) { Presentation::OnBackground(engine, p, background); });
    p->renderer().SetBackend(loop->_backend.get());
    p->renderer().HoldOpeningFrames(kMaxHeldOpeningFrames);
    // The first frame goes out at once; the limiter only spaces the ones after it.
    loop->_last = loop->_clock.Seconds() - kMinFrameSeconds;
    return loop;
}

WindowLoop::WindowLoop(App& app, Presentation& p, std::unique_ptr<VideoSession> video)
    : _app(app),
      _p(p),
      _video(std::move(video)),
      _framesLeft(app.options().frames),
      _seconds(app.options().seconds) {}

WindowLoop::~WindowLoop() {
    if (_backend) _p.renderer().SetBackend(nullptr);
    if (_window) _window->SetBackgroundHandler(nullptr);
    // The sound card's worker ends before the window and the video it may still use.
    _audio.reset();
    _backend.reset();
    _window.reset();
}

int WindowLoop::WaitMs() const {
    InputSystem& input = _p.input();
    bool busy = input.pointerHeld() || input.QueuedCount() > 0;
    int wait = busy                  ? 0
               : _window->minimized() ? kMinimizedWaitMs
                                      : _p.renderer().NextFrameWaitMs(kIdleWaitMs);
    // A run limited in real time does not wait past its end.
    if (_seconds >= 0) wait = std::clamp(static_cast<int>((_seconds - _clock.Seconds()) * 1000), 0, wait);
    return wait;
}

bool WindowLoop::FrameDue(int dueMs) const {
    return !_browserFrames || (_clock.Seconds() - _last) * 1000 + 0.5 >= dueMs;
}

void WindowLoop::PollAudio() {
    if (_audioTaken) return;
    // After the window and the renderer have set SDL's hints; the first frames play into
    // the recording device until the sound card answers.
    if (!_audio && (!_browserFrames || _window->TakeGesture())) _audio = std::make_unique<AudioOpening>();
    if (_audio && _audio->Done()) {
        _audioTaken = true;
        TakeAudio(_p, *_audio);
    }
}

bool WindowLoop::Pass() {
    int dueMs = WaitMs();
    InputSystem& input = _p.input();
    auto queued = input.QueuedCount();
    if (!_window->PumpEvents(input, _browserFrames ? 0 : dueMs)) return false;
    int w = 0, h = 0;
    _window->OutputSize(w, h);
    Screen::SetSize(w, h);
    Screen::SetSideSafeInset(_window->SideSafeInset());
    bool redraw = _window->TakeRedrawRequest();
    if (redraw) _p.renderer().Invalidate();
    _window->SetTextInput(input.WantsTextInput());
    PollAudio();
    if (!redraw && input.QueuedCount() == queued && !FrameDue(dueMs)) return true;

    // Frames held before the first picture (see HoldOpeningFrames) go at once.
    if (!_browserFrames && _p.renderer().framesDrawn() > 0)
        FrameClock::Sleep(kMinFrameSeconds - (_clock.Seconds() - _last));
    double now = _clock.Seconds();
    Engine& engine = _app.engine();
    engine.Frame(static_cast<float>(now - _last));
    _last = now;
    if (!_firstShown && _p.renderer().framesDrawn() > 0) {
        _firstShown = true;
        ReportFirstFrame(_app, _p.renderer().lastList().commands.size());
        _app.EndDeferredSync();
    }
    if (engine.QuitRequested() || App::StopRequested()) return false;
    if (_framesLeft >= 0 && --_framesLeft <= 0) return false;
    return !(_seconds >= 0 && _clock.Seconds() + 1e-9 >= _seconds);
}

}  // namespace bw
