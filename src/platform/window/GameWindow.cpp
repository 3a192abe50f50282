/*
 * Opens the game's SDL window, turns SDL events into calls on the input system and stores the
 * window size for next time. Open picks a rectangle, creates the window and hands it to the
 * constructor, which registers an event watch that the destructor takes off again. Events travel
 * two ways: PumpEvents drains the queue through Handle on the caller's thread, while EventWatch
 * sees events as they are pushed and reports only background changes. Handle also sets the redraw
 * and gesture flags, which callers read and clear, and _textInput decides how it treats keys.
 */
#include "platform/window/GameWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/os/Debug.h"
#include "platform/window/WindowPlacement.h"
#include "platform/window/WindowSettings.h"

namespace bw {

namespace {

// The keys a focused text field acts on.
std::optional<UiKey> EditingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return UiKey::Backspace;
        case SDLK_DELETE:
            return UiKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return UiKey::Enter;
        case SDLK_LEFT:
            return UiKey::Left;
        case SDLK_RIGHT:
            return UiKey::Right;
        case SDLK_HOME:
            return UiKey::Home;
        case SDLK_END:
            return UiKey::End;
        default:
            return std::nullopt;
    }
}

constexpr int kMinSide = WindowSettings::kMinSide;

WindowPlacement::Rect UsableArea() {
    // The result of the query is not checked, so this preset stands in when SDL writes no bounds.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    return {usable.x, usable.y, usable.w, usable.h};
}

// A phone-shaped window as tall as most of the display allows.
WindowPlacement::Rect FitDisplay(const WindowPlacement::Rect& usable) {
    // Nine tenths of the usable height, at 9:16. On 1920 x 1080 that is h = 972 and w = 546; on
    // 400 x 1000 the first try is 506 x 900, too wide, so the width leads instead: w = 360, h =
    // 640.
    int h = std::max(kMinSide, usable.height * 9 / 10);
    int w = h * 9 / 16;
    if (w > usable.width) {
        w = usable.width * 9 / 10;
        h = w * 16 / 9;
    }
    return WindowPlacement::Centre(w, h, usable);
}

// The size asked for; else the size of last time, made to fit the display it opens on now
// (a window moved from a larger monitor); else one fitted to the display.
WindowPlacement::Rect Placement(const std::filesystem::path& settingsFile, int width, int height) {
    const WindowPlacement::Rect usable = UsableArea();
    // Both sides must be positive to count as a request; a single zero falls through to the
    // remembered size. A request is centred but not shrunk.
    if (width > 0 && height > 0) return WindowPlacement::Centre(width, height, usable);
    auto remembered = WindowSettings::Load(settingsFile);
    if (!remembered) return FitDisplay(usable);
    auto fitted = WindowPlacement::Fit(remembered->width, remembered->height, usable, kMinSide);
    if (fitted.width != remembered->width || fitted.height != remembered->height)
        Debug::Log("the remembered window of " + std::to_string(remembered->width) + " x " +
                   std::to_string(remembered->height) + " does not fit the display's " +
                   std::to_string(usable.width) + " x " + std::to_string(usable.height) + ": opens at " +
                   std::to_string(fitted.width) + " x " + std::to_string(fitted.height));
    return fitted;
}

}  // namespace

GameWindow::GameWindow(SDL_Window* window, std::filesystem::path settingsFile)
    : _window(window), _settingsFile(std::move(settingsFile)) {
    // The watch keeps this raw pointer, so it must be removed before the object goes away.
    SDL_AddEventWatch(&GameWindow::EventWatch, this);
    SDL_StopTextInput();  // on until a field asks for it
}

std::unique_ptr<GameWindow> GameWindow::Open(const std::filesystem::path& settingsFile, int width, int height,
                                             std::string& error) {
    const WindowPlacement::Rect at = Placement(settingsFile, width, height);
    // SDL may make mouse events from touches, which Handle drops by their SDL_TOUCH_MOUSEID, but
    // it makes no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow("Brickwave", at.x, at.y, at.width, at.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    // The same floor that WindowSettings accepts, so a window dragged small still saves a size
    // that Load takes back.
    SDL_SetWindowMinimumSize(window, kMinSide, kMinSide);
    return std::unique_ptr<GameWindow>(new GameWindow(window, settingsFile));
}

GameWindow::~GameWindow() {
    // The order matters: with the watch gone, events raised while the window closes no longer
    // reach the background handler, and Remember has to query the window while it still exists.
    SDL_DelEventWatch(&GameWindow::EventWatch, this);
    Remember();
    SDL_DestroyWindow(_window);
}

bool GameWindow::SetIcon(const std::filesystem::path& png, std::string& error) {
    SDL_Surface* icon = IMG_Load(png.c_str());
    if (!icon) {
        error = "cannot read the window icon " + png.string() + ": " + IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void GameWindow::Remember() const {
    // In these states the size is not one to reopen a normal window at, so the last saved size is
    // left alone. The desktop kind of full screen includes the SDL_WINDOW_FULLSCREEN bit, so the
    // mask catches both.
    if (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return;
    int w = 0, h = 0;
    // Window units, not output pixels, because Open passes the saved numbers to SDL_CreateWindow,
    // which takes window units.
    SDL_GetWindowSize(_window, &w, &h);
    WindowSettings::Save(_settingsFile, {w, h});
}

namespace {

// Whether an event sends the game to the background (true) or brings it back.
std::optional<bool> BackgroundChange(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Minimising can raise more than one of these, so the handler may hear the same
                // value twice in a row.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return false;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace

// SDL calls this on whichever thread pushes an event (the sound card's opening
// pushes its own), so only the events it acts on may look at the handler.
int GameWindow::EventWatch(void* self, SDL_Event* e) {
    auto* window = static_cast<GameWindow*>(self);
    if (std::optional<bool> background = BackgroundChange(*e); background && window->_background)
        window->_background(*background);
    return 0;
}

void GameWindow::OutputSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(_window, &width, &height);
}

int GameWindow::SideSafeInset() const {
    // SDL 2 has no safe-area query (SDL 3 brings SDL_GetWindowSafeArea); a
    // desktop window has no such edge, so the game's own side margin holds.
    return 0;
}

// Each request is handed out once. The flag starts true, so the first call asks for a draw.
bool GameWindow::TakeRedrawRequest() { return std::exchange(_redraw, false); }

void GameWindow::ToggleFullscreen() {
#ifdef __EMSCRIPTEN__
    // The page asks the browser for full screen itself, from the key's own event, as
    // browsers require; SDL's way would scale the canvas behind the page's back.
    return;
#endif
    bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    _redraw = true;
}

void GameWindow::SetTextInput(bool wanted) {
    if (wanted == _textInput) return;
    _textInput = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

int GameWindow::FingerIndex(long long sdlFinger) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end()) return it->second;
    // One above the highest index in use, so a held finger never shares its number: with 1 and 2
    // down, lifting 1 and touching again gives 3, and numbering returns to 1 once all are up. 0
    // stays with the mouse.
    int next = 1;
    for (auto& [id, index] : _fingers) next = std::max(next, index + 1);
    _fingers[sdlFinger] = next;
    return next;
}

bool GameWindow::PumpEvents(InputSystem& input, int waitMs) {
    bool quit = false;
    SDL_Event e;
    // The wait already takes one event off the queue, so it must be handled here or it would be
    // lost.
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) Handle(e, input, quit);
    while (SDL_PollEvent(&e)) Handle(e, input, quit);
    return !quit;
}

void GameWindow::Handle(const SDL_Event& e, InputSystem& input, bool& quit) {
    int outW = 0, outH = 0, winW = 1, winH = 1;
    OutputSize(outW, outH);
    SDL_GetWindowSize(_window, &winW, &winH);
    // Mouse positions come in window units from the top left. With a 400 x 700 window and an 800 x
    // 1400 output both scales are 2, so (100, 50) becomes (200, 1300). Touches come as fractions
    // of the window and need only the output size: (0.25, 0.5) becomes (200, 700).
    float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, winW));
    float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, winH));
    auto mouse = [&](int x, int y) { return Vec2{x * sx, outH - y * sy}; };
    auto finger = [&](float x, float y) { return Vec2{x * outW, outH - y * outH}; };
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) _minimized = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                _minimized = false;
            _redraw = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Set before the filter below: a press of any button counts as a gesture, though only
            // the left one becomes a pointer.
            _gesture = true;
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.PointerDown(0, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.PointerUp(0, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(0, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            input.Scroll(mouse(x, y), {e.wheel.preciseX, e.wheel.preciseY});
            break;
        }
        case SDL_FINGERDOWN:
            _gesture = true;
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                input.PointerDown(FingerIndex(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                input.PointerMove(FingerIndex(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                input.PointerUp(FingerIndex(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
                // Forgotten only after PointerUp, which must carry the index that PointerDown had.
                _fingers.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_TEXTINPUT:
            input.TextInput(e.text.text);
            break;
        case SDL_TEXTEDITING:
            input.Composition(e.edit.text);
            break;
        case SDL_KEYDOWN: {
            _gesture = true;
            SDL_Keycode key = e.key.keysym.sym;
            bool alt = e.key.keysym.mod & KMOD_ALT;
            if (key == SDLK_F11 || (alt && key == SDLK_RETURN)) {
                // A held key repeats, which would flip the mode back and forth. Testing Alt+Return
                // up here also keeps it from reaching a text field as Enter.
                if (!e.key.repeat) ToggleFullscreen();
            } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // While typing, the first press only closes the field (and the
                // keyboard), as on a phone; the next one is the back key.
                if (_textInput)
                    input.Key(UiKey::Escape);
                else if (!e.key.repeat)
                    input.Back();
            } else if (_textInput) {
                // Repeats pass, so holding Backspace keeps sending it; without text input these
                // keys do nothing.
                if (auto edit = EditingKey(key)) input.Key(*edit);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace bw
