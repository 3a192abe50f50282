#include "platform/window/VideoSession.h"

#include <SDL2/SDL.h>

namespace bw {

VideoSession::VideoSession() : _ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
    if (!_ok) _error = std::string("cannot start SDL video: ") + SDL_GetError();
}

VideoSession::~VideoSession() {
    if (_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace bw
