#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/config/BuildConfig.h"
#include "platform/engine/Engine.h"

namespace bw {

class InstanceLock;
class VideoSession;
struct ReplayFile;

// Something the app keeps alive for the run (the presentation layer's devices,
// say). Destroyed after the engine, so a part's destructor must not use the engine.
class AppPart {
public:
    virtual ~AppPart() = default;
};

// One run of the game: opens the player's stores the way a player's copy does,
// builds the scene and runs it headless, driven or in a window.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Exit code of a windowed run without a display to show the window on.
    static constexpr int kNoDisplayExitCode = 10;
    // Prints "brickwave: message" to stderr, once, and logs it to the file; returns `code`.
    static int Fail(int code, const std::string& message);
    // Says in one line that there is no display and how to run headless; returns kNoDisplayExitCode.
    static int NoDisplay(const std::string& reason);

    // Data folder, lock, log file, configuration, preferences store, scene.
    // Returns 0, or an exit code after printing why to stderr.
    int Start();
    // Runs the mode the options ask for; returns the exit code.
    int Run();
    // What every run does at its end, after a mode that ended with `code`: the recording
    // is written and the last preferences are committed. Returns the exit code.
    int Finish(int code);

    // Advances the game by whole frames of the fixed step (headless and driver).
    void RunFrames(int count);
    // SIGINT, SIGTERM or SIGHUP arrived: every mode ends its run and commits the preferences.
    static bool StopRequested();
    // Advances by at least `seconds` of frame time.
    void RunSeconds(double seconds);
    // The longest wall time one frame of RunFrames/RunSeconds took since the last call,
    // without the time it waited for the disk to make files durable, and that longest wait.
    struct FrameTimes {
        double seconds = 0;
        double diskSeconds = 0;
    };
    FrameTimes TakeLongestFrame();

    // The video session a windowed run opened in Start (a new one otherwise); the window
    // loop owns it from here.
    std::unique_ptr<VideoSession> TakeVideoSession();
    // The first frame is on screen: what a fresh profile's start-up wrote without waiting
    // for the disk is synced now, before the player can change anything. False when a sync
    // failed (logged).
    bool EndDeferredSync();

    Engine& engine() { return *_engine; }
    const AppOptions& options() const { return _options; }
    const BuildConfig& config() const { return *_config; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    // When the program started, for start-up figures.
    std::chrono::steady_clock::time_point started() const { return _started; }

    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        auto part = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *part;
        _parts.push_back(std::move(part));
        return ref;
    }
    template <class T>
    T* Find() const {
        for (auto& p : _parts)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }

private:
    int RunHeadless();
    // The run opens a window (not headless, no screenshot, no replay).
    bool Windowed() const { return !_replay && !_options.headless && _options.screenshot.empty(); }
    void TimedFrame();
    std::filesystem::path ResolveAssets() const;
    int StartReplayOrRecording();

    AppOptions _options;
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
    std::filesystem::path _dataFolder;
    std::filesystem::path _temporaryDataFolder;  // a replay's own, removed at the end
    std::unique_ptr<ReplayFile> _replay;
    std::vector<std::unique_ptr<AppPart>> _parts;
    std::unique_ptr<InstanceLock> _lock;
    std::optional<BuildConfig> _config;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<VideoSession> _video;  // until the window loop takes it
    FrameTimes _longestFrame;
};

}  // namespace bw
