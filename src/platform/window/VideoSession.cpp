#include "platform/window/VideoSession.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

namespace bw {

namespace {

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Drivers that SDL falls back to without a display: they draw into memory only.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

std::string VideoSession::MissingDisplay() {
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return {};
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

VideoSession::VideoSession() {
    if (std::string missing = MissingDisplay(); !missing.empty()) {
        _noDisplay = true;
        _error = missing;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _noDisplay = true;
        _error = std::string("no video driver starts: ") + SDL_GetError();
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!Set("SDL_VIDEODRIVER") && driver && ShowsNothing(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _noDisplay = true;
        _error = std::string("only the \"") + driver + "\" video driver starts";
        return;
    }
    _ok = true;
}

VideoSession::~VideoSession() {
    if (_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace bw
