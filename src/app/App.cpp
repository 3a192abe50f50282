#include "app/App.h"

#include <signal.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <future>
#include <iostream>
#include <utility>

#include "app/BuildInfo.h"
#include "app/Driver.h"
#include "app/Extensions.h"
#include "app/Replay.h"
#include "app/ReplayFile.h"
#include "app/StartupScene.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/os/Debug.h"
#include "platform/os/DiskWait.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/store/InstanceLock.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/VideoSession.h"

namespace bw {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;  // set by SIGINT/SIGTERM/SIGHUP, read by the loop
extern "C" void OnStopSignal(int) { g_stopSignal = 1; }

struct OpenedStore {
    std::unique_ptr<PrefsStore> store;
    std::string error;
};

OpenedStore OpenStore(const std::filesystem::path& file, PrefsStore::NewStoreSync sync) {
    OpenedStore opened;
    opened.store = PrefsStore::Open(file, opened.error, sync);
    return opened;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

int App::NoDisplay(const std::string& reason) {
    std::fprintf(stderr,
                 "brickwave: no display is available (%s); to play without a window run it headless: "
                 "brickwave --headless (see --help)\n",
                 reason.c_str());
    // Into the log file only: the terminal has its one line.
    Log::Get().WriteQuietly(LogLevel::Error, "no display is available: " + reason);
    return kNoDisplayExitCode;
}

int App::Fail(int code, const std::string& message) {
    std::fprintf(stderr, "brickwave: %s\n", message.c_str());
    // The terminal has its line; the log file gets it too.
    Log::Get().WriteQuietly(LogLevel::Error, message);
    return code;
}

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() {
    _engine.reset();  // commits pending preferences
    _parts.clear();
    _lock.reset();
    // The tables and helpers this game loaded end with it, so a next game in the
    // same process (the balance bot, tests) loads its own instead of adding to them.
    SingletonRegistry::ResetAll();
    if (!_temporaryDataFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_temporaryDataFolder, ec);
    }
}

std::filesystem::path App::ResolveAssets() const {
    if (!_options.assets.empty()) return _options.assets;
    // Beside the program (a copied folder), then where an install puts them, then
    // the source tree of a build that was never installed.
    const auto program = ExecutableFolder();
    for (const auto& candidate : {program / "assets", program / BW_INSTALLED_ASSETS}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate / "config", ec)) return candidate.lexically_normal();
    }
    return BW_SOURCE_ASSETS;
}

int App::Start() {
    std::string error;
    if (!_options.replay.empty()) {
        auto replay = ReplayFile::Load(_options.replay, error);
        if (!replay) return Fail(2, error);
        _replay = std::make_unique<ReplayFile>(std::move(*replay));
        _options.seed = _replay->seed;
        // Never the player's folder: a replay starts from the state it recorded.
        if (!_options.dataDir.empty() && !CheckReplayFolder(_options.dataDir, error)) return Fail(2, error);
        if (_options.dataDir.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "brickwave-replay-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) return Fail(2, "cannot create a data folder for the replay");
            _options.dataDir = _temporaryDataFolder = pattern;
        }
    }
    // Before anything is opened, so the terminal gets the one line that matters.
    if (Windowed())
        if (std::string missing = VideoSession::MissingDisplay(); !missing.empty()) return NoDisplay(missing);
    _dataFolder = _options.dataDir.empty() ? Files::DefaultDataFolder() : _options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(_dataFolder, ec);
    if (ec) return Fail(2, "cannot create the data folder " + _dataFolder.string() + ": " + ec.message());

    // Checked before the lock, whose failure would otherwise read as "another copy runs".
    if (::access(_dataFolder.c_str(), W_OK | X_OK) != 0)
        return Fail(2,
                    "the data folder " + _dataFolder.string() + " is not writable: " + std::strerror(errno));

    _lock = InstanceLock::Acquire(_dataFolder, error);
    if (!_lock) return Fail(3, error);

    // An explicit data folder keeps everything of the run in it, the log too.
    auto logFolder = _options.dataDir.empty() ? Log::DefaultStateFolder(_dataFolder) : _dataFolder;
    Log::Get().OpenFile(logFolder / Log::FileName);

    auto assets = ResolveAssets();
    if (!std::filesystem::is_directory(assets, ec))
        return Fail(2, "the assets folder " + assets.string() + " is missing (use --assets)");
    Debug::Log("assets from " + assets.string());
    _config = BuildConfig::Load(assets / "config" / "build.json", error);
    if (!_config) return Fail(4, error);
    BuildConfig::SetActive(*_config);

    Engine::Options engineOptions;
    engineOptions.assets = assets;
    engineOptions.seed = _options.seed;
    engineOptions.simulatedClock = _options.headless;
    _engine = std::make_unique<Engine>(engineOptions);

    // Opening the display is the slowest step before a window; the store opens meanwhile.
#ifdef __EMSCRIPTEN__
    // A page's files belong to its main thread, which opens no display meanwhile.
    constexpr auto kStoreLaunch = std::launch::deferred;
#else
    constexpr auto kStoreLaunch = std::launch::async;
#endif
    auto storeOpening =
        std::async(kStoreLaunch, OpenStore, _dataFolder / "prefs.sqlite",
                   Windowed() ? PrefsStore::NewStoreSync::Deferred : PrefsStore::NewStoreSync::Immediate);
    if (Windowed()) _video = std::make_unique<VideoSession>();
    auto [store, storeError] = storeOpening.get();
    if (!store) return Fail(5, storeError);  // it names the store and the cause
    auto files = std::make_unique<Files>(_dataFolder);
    // A new store means a fresh profile: what start-up writes are its defaults.
    if (store->syncDeferred()) files->DeferSync();
    _engine->SetPrefs(std::move(store));
    _engine->SetFiles(std::move(files));

    InstallPresentation(*this);
    if (int code = StartReplayOrRecording(); code != 0) return code;
    if (_options.scene == "game") {
        // Templates first: the start-up scene holds copies of the main menu and the top bar.
        RegisterGameTemplates(_engine->templates());
        BuildStartupScene(_engine->world());
        InstallGame(*this);
    } else if (_options.scene == "gallery") {
        BuildGalleryScene(*this);
    } else {
        return Fail(2, "unknown scene \"" + _options.scene + "\" (game, gallery)");
    }
    Debug::Log(VersionLine() + " started on " + _dataFolder.string());
    return 0;
}

std::unique_ptr<VideoSession> App::TakeVideoSession() {
    return _video ? std::move(_video) : std::make_unique<VideoSession>();
}

bool App::EndDeferredSync() {
    bool synced = true;
    if (PrefsStore* prefs = _engine ? _engine->prefs() : nullptr) synced = prefs->EndDeferredSync();
    if (Files* files = _engine ? _engine->files() : nullptr) synced = files->EndDeferredSync() && synced;
    return synced;
}

// Before the scene: a recording keeps what the run starts from, a replay puts it back.
int App::StartReplayOrRecording() {
    std::string error;
    if (_replay && !PrepareReplay(*this, *_replay, error)) return Fail(2, error);
    if (!_options.record.empty()) Emplace<ReplayRecorder>(*this, _options.record);
    return 0;
}

void App::TimedFrame() {
    auto begin = std::chrono::steady_clock::now();
    double diskBefore = DiskWait::Seconds();
    _engine->Frame(_options.frameStep);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double disk = DiskWait::Seconds() - diskBefore;
    _longestFrame.seconds = std::max(_longestFrame.seconds, seconds - disk);
    _longestFrame.diskSeconds = std::max(_longestFrame.diskSeconds, disk);
}

App::FrameTimes App::TakeLongestFrame() { return std::exchange(_longestFrame, FrameTimes{}); }

void App::RunFrames(int count) {
    for (int i = 0; i < count && !_engine->QuitRequested() && !StopRequested(); ++i) TimedFrame();
}

void App::RunSeconds(double seconds) {
    double done = 0;
    while (done + 1e-9 < seconds && !_engine->QuitRequested() && !StopRequested()) {
        TimedFrame();
        done += _options.frameStep;
    }
}

// Without SA_RESTART, so a driver waiting on stdin wakes up and quits cleanly too. A hang-up
// (the terminal closed, the session ended) is a request to quit like the others.
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool App::StopRequested() { return g_stopSignal != 0; }

int App::RunHeadless() {
    if (_options.drive) {
        Driver driver(*this);
        return driver.Run(STDIN_FILENO, std::cout);
    }
    bool bounded = _options.frames >= 0 || _options.seconds >= 0;
    if (_options.frames >= 0) RunFrames(_options.frames);
    if (_options.seconds >= 0) RunSeconds(_options.seconds);
    while (!bounded && !g_stopSignal && !_engine->QuitRequested()) _engine->Frame(_options.frameStep);
    return 0;
}

int App::Run() {
    // Over SDL's own (which turn SIGINT and SIGTERM into a window's quit event): one flag
    // that every mode's loop reads.
    InstallStopSignals();
    int code = 0;
    if (_replay) {
        code = RunReplay(*this, *_replay);
    } else if (_options.headless || !_options.screenshot.empty()) {
        code = RunHeadless();
        if (code == 0 && !_options.screenshot.empty() && !WriteScreenshot(*this, _options.screenshot.c_str()))
            code = 6;
    } else {
        code = RunWindowed(*this);
    }
    return Finish(code);
}

int App::Finish(int code) {
    EndDeferredSync();  // a window closed before its first frame
    if (auto* recorder = ReplayRecorder::Of(*this)) {
        std::string error;
        if (!recorder->Finish(error)) code = Fail(code ? code : 9, error);
    }
    if (auto* prefs = _engine->prefs(); prefs && !prefs->Flush())
        return Fail(code ? code : 7, "the last preferences could not be saved (see the log)");
    return code;
}

}  // namespace bw
