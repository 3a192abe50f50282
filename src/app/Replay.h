#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "app/ReplayFile.h"
#include "platform/engine/Engine.h"

namespace bw {

// Records the run into a replay file (--record FILE): made once the stores are open
// and before the scene is built, it keeps what the run starts from, hears every input
// event and every frame, and writes the file with the end state when the run ends.
class ReplayRecorder : public AppPart, public EngineSystem {
public:
    ReplayRecorder(App& app, std::filesystem::path file);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    static ReplayRecorder* Of(App& app) { return app.Find<ReplayRecorder>(); }

    void OnInput() override;
    // An automation command that succeeded: kept when it changes the game other
    // than through input and frames (those are recorded as they happen).
    void NoteCommand(const nlohmann::json& command, uint64_t framesDone);
    // Takes the end state and writes the file; false with `error` when it cannot.
    bool Finish(std::string& error);

private:
    App& _app;
    Engine& _engine;
    std::filesystem::path _file;
    ReplayFile _replay;
};

// Plays a replay back headless on the app (started on an empty data folder with the
// replay's seed): restores the data folder, feeds the input and the commands at their
// frames and compares the end state. 0 when it matches, 8 when it does not (the parts
// that differ are printed), 2 when the replay cannot start.
int RunReplay(App& app, const ReplayFile& replay);

// A replay writes only into a folder of its own: `folder` must be missing or an empty
// folder (not a link); false with `error` otherwise.
bool CheckReplayFolder(const std::filesystem::path& folder, std::string& error);
// Puts the recorded start into the app's freshly opened, empty data folder.
bool PrepareReplay(App& app, const ReplayFile& replay, std::string& error);

}  // namespace bw
