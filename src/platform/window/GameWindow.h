#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace bw {

class InputSystem;

// The desktop (or phone) window: portrait, resizable, high-DPI aware. Opens at
// the size asked for, else the size it had last time (made smaller to fit the
// display), else a phone-shaped window that fits the display; always placed
// inside the display's usable area. Translates SDL's mouse, touch, wheel, text and
// key events into the input system's events (screen pixels of the output,
// origin bottom-left), dropping the mouse events SDL makes up from touches and
// the touches it makes up from the mouse, so a tap counts once.
class GameWindow {
public:
    // Called when the game goes to the background (true) or comes back (false):
    // losing focus, minimising, hiding, or the phone's app switch. It runs from
    // SDL's event watch, as the phone requires, possibly on SDL's event thread.
    using BackgroundHandler = std::function<void(bool background)>;

    // SDL video must be initialised. Null with `error` set on failure.
    static std::unique_ptr<GameWindow> Open(const std::filesystem::path& settingsFile, int width, int height,
                                            std::string& error);
    ~GameWindow();  // remembers the size
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return _window; }
    // The picture the desktop shows for the window (task bar, switcher); false with `error`
    // when the PNG cannot be read.
    bool SetIcon(const std::filesystem::path& png, std::string& error);
    void SetBackgroundHandler(BackgroundHandler handler) { _background = std::move(handler); }

    // Waits up to waitMs for a first event (0: only polls), then takes all that
    // are queued. False when the player closed the window.
    bool PumpEvents(InputSystem& input, int waitMs);
    // The drawable changed (resize, exposure): draw again even if nothing moved.
    bool TakeRedrawRequest();
    bool minimized() const { return _minimized; }
    // The player pressed something (a button, a finger, a key) since the last call.
    bool TakeGesture() { return std::exchange(_gesture, false); }
    void ToggleFullscreen();
    // Starts or stops SDL text input (and the IME) to follow the focused field.
    void SetTextInput(bool wanted);
    void OutputSize(int& width, int& height) const;
    // Output pixels at the left or right edge that the display keeps for itself
    // (rounded corners, edge gestures); 0 where the platform tells nothing.
    int SideSafeInset() const;

private:
    GameWindow(SDL_Window* window, std::filesystem::path settingsFile);
    void Handle(const SDL_Event& e, InputSystem& input, bool& quit);
    void Remember() const;
    int FingerIndex(long long sdlFinger);
    static int EventWatch(void* self, SDL_Event* e);

    SDL_Window* _window;
    std::filesystem::path _settingsFile;
    BackgroundHandler _background;
    std::map<long long, int> _fingers;  // SDL finger id -> our finger id (the mouse is 0)
    bool _redraw = true;
    bool _minimized = false;
    bool _textInput = false;
    bool _gesture = false;
};

}  // namespace bw
