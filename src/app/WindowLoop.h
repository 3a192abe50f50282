#pragma once

#include <memory>

#include "platform/window/FrameClock.h"

namespace bw {

class App;
class AudioOpening;
class GameWindow;
class Presentation;
class SdlRenderBackend;
class VideoSession;

// The window's run, one pass at a time: events, then a frame. The desktop calls
// Pass in a loop that waits for input in between; a browser calls it once per
// animation frame, where nothing may wait, and a pass then runs a frame only
// when the picture may have changed. The mouse acts as a finger.
class WindowLoop {
public:
    // Opens the window and its renderer; null with `exitCode` set (the reason printed).
    static std::unique_ptr<WindowLoop> Open(App& app, int& exitCode);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Waits for a first event as long as the picture stays unchanged (not in a
    // browser), takes all that are queued and runs a frame when one is due. False
    // once the run is over (closed, quit, limit reached).
    bool Pass();
    // Passes come from the browser's animation frames: they are paced already, never
    // wait, and run a frame only when it is due; the sound card opens at the first
    // press, as browsers refuse sound before it (the music asked for earlier moves to it).
    void UseBrowserFrames() { _browserFrames = true; }

private:
    WindowLoop(App& app, Presentation& p, std::unique_ptr<VideoSession> video);
    // How long the next pass may wait for input, in milliseconds.
    int WaitMs() const;
    bool FrameDue(int dueMs) const;
    void PollAudio();

    App& _app;
    Presentation& _p;
    std::unique_ptr<VideoSession> _video;
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<SdlRenderBackend> _backend;
    std::unique_ptr<AudioOpening> _audio;
    bool _audioTaken = false;
    bool _browserFrames = false;
    FrameClock _clock;
    double _last = 0;
    int _framesLeft;
    double _seconds;
    bool _firstShown = false;
};

}  // namespace bw
