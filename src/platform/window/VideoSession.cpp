/*
 * Decides whether a real display can be opened and holds SDL's video and event subsystems while it
 * is. The constructor checks the environment first, then starts SDL, then rejects a driver that
 * draws only to memory; each failed step leaves an error text and _ok false. OfferComposeCache
 * works through the environment alone, so it has to run before X11's input method reads it.
 */
#include "platform/window/VideoSession.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

namespace bw {

namespace {

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as unset.
    return value && *value;
}

// Drivers that SDL falls back to without a display: they draw into memory only.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

std::string VideoSession::MissingDisplay() {
#ifdef __EMSCRIPTEN__
    return {};  // the page's canvas
#endif
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return {};
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

void VideoSession::OfferComposeCache(const std::filesystem::path& cacheFolder) {
    namespace fs = std::filesystem;
    if (Set("XCOMPOSECACHE") || cacheFolder.empty()) return;
    std::error_code ec;
    if (const char* home = std::getenv("HOME");
        home && *home && fs::is_directory(fs::path(home) / ".compose-cache", ec))
        return;
    fs::path folder = cacheFolder / "compose";
    fs::create_directories(folder, ec);
    // libX11 takes only a folder that no one else may write to.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    // Each call resets ec, so this reflects the permissions step, which also fails when the folder
    // could not be made.
    if (!ec) ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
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
        // Closed here because _ok stays false and the destructor will then leave SDL alone.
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
