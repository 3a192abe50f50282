#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"

namespace bw {

class App;

// A recorded run: what the game started from (seed, wall clock, the data folder's
// preferences and files), every input event with the frame that handled it, the
// automation commands that changed the game outside input, the time each frame was
// given, and the state it ended in. A JSON document; every field is checked when read.
struct ReplayFile {
    static constexpr int kFormat = 1;
    // A replay is a player's bug report, read from outside: larger files are refused
    // unread, and a replay holds at most a day of frames at 60 a second.
    static constexpr uint64_t kMaxBytes = 64ull << 20;
    static constexpr uint64_t kMaxFrames = 24ull * 60 * 60 * 60;

    struct TimedEvent {
        uint64_t frame = 0;  // 1 is the first frame of the run
        InputEvent event;
    };
    struct TimedCommand {
        uint64_t frame = 0;  // runs before this frame
        nlohmann::json command;
    };
    struct FrameRun {
        float delta = 0;
        uint64_t count = 0;
    };

    std::string version;
    std::string build;
    uint64_t seed = 1;
    int64_t clockTicks = 0;  // the local wall clock at the start
    nlohmann::json start;    // data folder snapshot: {"prefs": {...}, "files": {...}}
    std::vector<FrameRun> frames;
    std::vector<TimedEvent> input;
    std::vector<TimedCommand> commands;
    nlohmann::json end;  // the end state: {"prefs", "files", "board"}

    // Whether a replay carries out this automation command: only commands that change
    // the game's state other than through input and frames, none that names a file.
    static bool Replayable(const nlohmann::json& command);

    uint64_t FrameCount() const;
    void AddFrame(float delta);

    nlohmann::json ToJson() const;
    // nullopt with `error` naming the field that is wrong.
    static std::optional<ReplayFile> FromJson(const nlohmann::json& json, std::string& error);
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;
};

// What a replay must reproduce: the preferences, the data folder's JSON files and
// the board being played (null off the board).
nlohmann::json CaptureRunState(App& app);
// The preferences and the data folder's JSON files a run starts from.
nlohmann::json CaptureDataFolder(App& app);
// Puts a captured data folder into the app's (empty) store and folder.
bool RestoreDataFolder(App& app, const nlohmann::json& snapshot, std::string& error);
// Paths of the parts of two states that differ ("prefs.PlayerCoin", "board", ...).
std::vector<std::string> StateDifferences(const nlohmann::json& expected, const nlohmann::json& actual);

}  // namespace bw
