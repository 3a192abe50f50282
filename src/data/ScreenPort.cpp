/*
 * Holds the one registered screen manager and hands it to callers, or logs an error in its place.
 */
#include "data/ScreenPort.h"

#include <string>

#include "platform/os/Debug.h"

namespace bw {

ScreenPort* ScreenPort::Get() {
    // The host reference decides, so _port is not handed out once _host tests false.
    if (_host) return _port;
    Debug::LogError("no screen manager in the scene; the screen or toast asked for is not shown");
    return nullptr;
}

void ScreenPort::Toast(std::string_view text) {
    if (ScreenPort* screens = Get()) screens->ShowToast(text);
}

void ScreenPort::Register(Component& host, ScreenPort& port) {
    _host = &host;
    _port = &port;
}

}  // namespace bw
