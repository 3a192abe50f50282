/*
 * Splits a descriptor's bytes into lines. Next hands out what TakeBufferedLine finds in the buffer
 * before it polls and reads more, so one read can serve several calls, and a partial line waits
 * there for its newline.
 */
#include "platform/os/InputLines.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace bw {

namespace {
constexpr int kPollMilliseconds = 100;
}

bool InputLines::TakeBufferedLine(std::string& line) {
    size_t end = _buffer.find('\n');
    if (end == std::string::npos) return false;
    line.assign(_buffer, 0, end);
    _buffer.erase(0, end + 1);
    return true;
}

bool InputLines::Next(std::string& line, const std::function<bool()>& stopped) {
    while (!TakeBufferedLine(line)) {
        // After end of input the unfinished tail goes out once; emptying the buffer makes the
        // following call return false.
        if (_ended) {
            if (_buffer.empty()) return false;
            line = std::move(_buffer);
            _buffer.clear();
            return true;
        }
        if (stopped()) return false;
        pollfd wait{_fd, POLLIN, 0};
        int ready = ::poll(&wait, 1, kPollMilliseconds);
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        char chunk[4096];
        ssize_t got = ::read(_fd, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            _ended = true;
            continue;
        }
        _buffer.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

}  // namespace bw
