/*
 * Records a run so that it can be played again frame by frame, and checks that the replay ends in
 * the same state. The recorder saves the seed, the clock and the data folder at the start, then
 * each frame's length, the input events and the replayable driver commands, and Finish adds the
 * end state and writes the file. To play one, the data folder must be empty or absent,
 * PrepareReplay restores clock and folder, and RunReplay then feeds everything back at the
 * recorded frame numbers.
 */
#include "app/Replay.h"

#include <chrono>
#include <cstdio>

#include "app/BuildInfo.h"
#include "app/Driver.h"
#include "app/Presentation.h"
#include "platform/os/Debug.h"
#include "platform/os/SafeJson.h"

namespace bw {

namespace {

// A long replay says how far it got, at most once a second, on stderr.
class Progress {
public:
    explicit Progress(uint64_t total) : _total(total) {}
    void At(uint64_t frame) {
        // Reads the clock on every 256th frame only, to keep the cost per frame low. `_last`
        // starts at construction, so a replay shorter than a second prints nothing.
        if ((frame & 255) != 0) return;
        auto now = std::chrono::steady_clock::now();
        if (now - _last < std::chrono::seconds(1)) return;
        _last = now;
        std::fprintf(stderr, "replay: frame %llu of %llu\n", static_cast<unsigned long long>(frame),
                     static_cast<unsigned long long>(_total));
    }

private:
    uint64_t _total;
    std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
};

}  // namespace

// The clock and data folder are captured here as the replay's starting point, so the recorder has
// to exist before the run changes them.
ReplayRecorder::ReplayRecorder(App& app, std::filesystem::path file)
    : _app(app), _engine(app.engine()), _file(std::move(file)) {
    _replay.version = BW_VERSION;
    _replay.build = BuildId();
    _replay.seed = app.options().seed;
    _replay.clockTicks = _engine.clock().NowTicks();
    _replay.start = CaptureDataFolder(app);
    _engine.AddSystem(*this);
    // Each event is stamped with the engine's frame count at the moment it is observed. RunReplay
    // compares that stamp with its own frame number.
    if (Presentation* p = Presentation::Of(app))
        p->input().SetObserver([this](const InputEvent& event) {
            _replay.input.push_back({_engine.time().FrameCount(), event});
        });
}

ReplayRecorder::~ReplayRecorder() {
    // The app drops its parts after the engine; a gone engine needs no unregistering.
    if (Engine::TryCurrent() == &_engine) {
        _engine.RemoveSystem(*this);
        // The observer captures `this`, so leaving it set would let later input call into a
        // destroyed recorder.
        if (Presentation* p = Presentation::Of(_app)) p->input().SetObserver(nullptr);
    }
}

void ReplayRecorder::OnInput() { _replay.AddFrame(_engine.time().RealDelta()); }

// `framesDone` counts the frames finished when the command arrived. Commands that ReplayFile does
// not accept as replayable are left out silently.
void ReplayRecorder::NoteCommand(const nlohmann::json& command, uint64_t framesDone) {
    if (ReplayFile::Replayable(command)) _replay.commands.push_back({framesDone, command});
}

bool ReplayRecorder::Finish(std::string& error) {
    _replay.end = CaptureRunState(_app);
    if (!_replay.Save(_file, error)) return false;
    Debug::Log("replay of " + std::to_string(_replay.FrameCount()) + " frames written to " + _file.string());
    return true;
}

bool CheckReplayFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is refused too. A folder that
    // does not exist yet counts as empty.
    auto status = std::filesystem::symlink_status(folder, ec);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (status.type() != std::filesystem::file_type::directory) {
        error = "a replay starts on an empty data folder; " + folder.string() + " is not a folder";
        return false;
    }
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        error = "cannot read the data folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // The directory iterator skips "." and "..", so if it is not at its end the folder has a real
    // entry, and the first one is named in the error.
    if (it != std::filesystem::directory_iterator()) {
        error = "a replay starts on an empty data folder; " + folder.string() + " holds " +
                it->path().filename().string();
        return false;
    }
    return true;
}

// A different build only warns, since the end state may still match. The clock is set only when
// the engine runs on a simulated one.
bool PrepareReplay(App& app, const ReplayFile& replay, std::string& error) {
    if (replay.build != BuildId())
        Debug::LogWarning("the replay was recorded by build " + replay.build + ", this is " + BuildId() +
                          ": it may end differently");
    if (SimulatedClock* clock = app.engine().simulatedClock()) clock->Set(replay.clockTicks);
    return RestoreDataFolder(app, replay.start, error);
}

int RunReplay(App& app, const ReplayFile& replay) {
    Presentation* p = Presentation::Of(app);
    if (!p) return App::Fail(2, "the presentation layer was not installed");
    Engine& engine = app.engine();
    Driver driver(app);
    size_t nextEvent = 0, nextCommand = 0;
    // `nextCommand` persists between calls, so each command runs once. One recorded after 5 frames
    // runs once frame 5 is done and before frame 6 starts, and one recorded at 0 runs before the
    // first frame.
    auto runCommandsUpTo = [&](uint64_t framesDone) {
        for (; nextCommand < replay.commands.size() && replay.commands[nextCommand].frame <= framesDone;
             ++nextCommand)
            driver.HandleLine(SafeJson::Dump(replay.commands[nextCommand].command));
    };
    uint64_t frame = 0;
    Progress progress(replay.FrameCount());
    for (const ReplayFile::FrameRun& run : replay.frames) {
        for (uint64_t i = 0; i < run.count && !App::StopRequested(); ++i) {
            runCommandsUpTo(frame);
            // Raised before the input is matched, so the first frame is number 1. Its events are
            // queued before engine.Frame so that this very frame takes them.
            ++frame;
            progress.At(frame);
            for (; nextEvent < replay.input.size() && replay.input[nextEvent].frame == frame; ++nextEvent)
                p->input().Enqueue(replay.input[nextEvent].event);
            engine.Frame(run.delta);
        }
    }
    // Commands that came after the last recorded frame have no following frame to trigger them, so
    // they run here, before the end state is captured.
    runCommandsUpTo(frame);
    // A replay stopped early has not reached the recorded end, so comparing states would report
    // false differences.
    if (App::StopRequested()) return 0;

    auto differences = StateDifferences(replay.end, CaptureRunState(app));
    if (differences.empty()) {
        std::printf("replay: %llu frames, %zu input events, same end state\n",
                    static_cast<unsigned long long>(frame), replay.input.size());
        return 0;
    }
    std::string list;
    for (const auto& d : differences) list += (list.empty() ? "" : ", ") + d;
    return App::Fail(8, "the replay ended in another state: " + list);
}

}  // namespace bw
