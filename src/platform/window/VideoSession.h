#pragma once

#include <string>

namespace bw {

// SDL's video and event subsystems for the lifetime of a window: opened by the
// constructor, closed by the destructor.
class VideoSession {
public:
    VideoSession();
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

    bool ok() const { return _ok; }
    // Why opening failed, when it did.
    const std::string& error() const { return _error; }

private:
    bool _ok;
    std::string _error;
};

}  // namespace bw
