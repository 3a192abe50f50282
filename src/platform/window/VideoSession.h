#pragma once

#include <filesystem>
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
    // Opening failed because there is nothing to show a window on: no video
    // driver starts, or SDL fell back to one that shows nothing.
    bool noDisplay() const { return _noDisplay; }

    // Why this process has no display to open a window on, read from the
    // environment before SDL is started; empty when it may have one. A video
    // driver named in SDL_VIDEODRIVER is left to SDL to judge.
    static std::string MissingDisplay();

    // X11's input method reads the locale's whole table of compose sequences
    // at every start, a good part of opening a window, unless it may keep the
    // parsed table in a folder of the player's own. Offers it one in the game's
    // cache folder; the player's own choice (XCOMPOSECACHE, ~/.compose-cache)
    // stands. Changes the environment: call it before any thread starts.
    static void OfferComposeCache(const std::filesystem::path& cacheFolder);

private:
    bool _ok = false;
    bool _noDisplay = false;
    std::string _error;
};

}  // namespace bw
