/*
 * Checks how replays are read, written, refused and compared. The parsing tests start from one
 * small valid replay: one takes it through FromJson and ToJson and back, the other breaks one
 * thing at a time and looks for the field's path in the error. The rest cover which commands may
 * be replayed, which files Load accepts, and how two saved states are told apart. On failure
 * FromJson and Load return nothing usable and leave the reason in the string passed in.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ReplayFile.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using nlohmann::json;

// Frames are stored as runs of equal length, here 100 + 2 = 102 in all. The input is in frame
// order, and two events may share a frame, as at 5. The last event sits at 102, which equals the
// total and is still accepted, while the table below has 103 refused. The result is a fresh value
// that a caller may change.
json ValidReplay() {
    return json::parse(R"({
        "format": 1, "version": "0.1.0", "build": "abc Debug", "seed": 7, "clockTicks": 639336960000000000,
        "start": {"prefs": {"PlayerCoin": 5, "Volume": 0.5, "RestartTime": "2026-12-24 08:00:00"}, "files": {}},
        "frames": [{"delta": 0.016666668, "count": 100}, {"delta": 0.05, "count": 2}],
        "input": [{"frame": 3, "kind": "down", "finger": 0, "x": 540.5, "y": 960},
                  {"frame": 5, "kind": "text", "text": "兑换码"},
                  {"frame": 5, "kind": "key", "key": "enter"},
                  {"frame": 102, "kind": "up", "finger": 0, "x": 660, "y": 960}],
        "commands": [{"frame": 0, "command": {"cmd": "layer.start", "layer": 1}}],
        "end": {"prefs": {}, "files": {}, "board": null}})");
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    std::string error;
    auto replay = ReplayFile::FromJson(ValidReplay(), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->FrameCount(), 102u);
    ASSERT_EQ(replay->input.size(), 4u);
    EXPECT_EQ(replay->input[1].event.text, "兑换码");
    EXPECT_EQ(replay->input[2].event.key, UiKey::Enter);
    // Compares what is written after one reading with what is written after two, so the text need
    // not match the hand-written sample.
    auto again = ReplayFile::FromJson(replay->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), replay->ToJson());
    EXPECT_EQ(again->input[0].event.position.x, 540.5f);
    EXPECT_EQ(again->frames[0].delta, 0.016666668f) << "a frame's time comes back to the bit";
}

TEST(ReplayFile, ABrokenFileNamesTheFieldThatIsWrong) {
    // Each change is made to a fresh valid replay, so the error can be traced to that change.
    // Frame 50 in the order case is within the 102 frames and is wrong just because an event at 5
    // follows it.
    struct Case {
        const char* change;
        void (*apply)(json&);
        const char* named;
    } cases[] = {
        {"another format", [](json& r) { r["format"] = 2; }, "replay.format"},
        {"no seed", [](json& r) { r.erase("seed"); }, "replay.seed is missing"},
        {"a negative seed", [](json& r) { r["seed"] = -1; }, "replay.seed"},
        {"a frame time of an hour", [](json& r) { r["frames"][0]["delta"] = 3600; },
         "replay.frames[0].delta"},
        {"an event after the last frame", [](json& r) { r["input"][3]["frame"] = 103; },
         "replay.input[3].frame"},
        {"an event kind nobody sends", [](json& r) { r["input"][0]["kind"] = "shake"; },
         "replay.input[0].kind"},
        {"a pointer far off the screen", [](json& r) { r["input"][0]["x"] = 1e12; }, "replay.input[0].x"},
        {"events out of order", [](json& r) { r["input"][0]["frame"] = 50; }, "not in frame order"},
        {"a command that is not an object", [](json& r) { r["commands"][0]["command"] = "quit"; },
         "replay.commands[0].command"},
        {"no end state", [](json& r) { r.erase("end"); }, "replay.end is missing"},
        {"start prefs as a list", [](json& r) { r["start"]["prefs"] = json::array(); }, "replay.start.prefs"},
        {"a screenshot among the commands",
         [](json& r) {
             // Added behind the valid command, which is why the error names index 1.
             r["commands"].push_back(
                 {{"frame", 4}, {"command", {{"cmd", "screenshot"}, {"file", "/tmp/x.png"}}}});
         },
         "replay.commands[1]: the command \"screenshot\""},
        {"a command the driver does not know",
         [](json& r) {
             r["commands"][0]["command"] = {{"cmd", "rm"}};
         },
         "replay.commands[0]: the command \"rm\""},
        {"a command without a name",
         [](json& r) {
             // Replaces the command by one without "cmd", and the missing name then appears as
             // null in the error.
             r["commands"][0]["command"] = {{"layer", 1}};
         },
         "replay.commands[0]: the command null"},
        {"time read, not scaled",
         [](json& r) {
             // Without a "scale" the time command changes nothing, so it has no place in a replay.
             r["commands"][0]["command"] = {{"cmd", "time"}};
         },
         "replay.commands[0]: the command \"time\""},
        {"a billion frames from a few bytes", [](json& r) { r["frames"][0]["count"] = 1'000'000'000; },
         "replay.frames[0].count"},
        {"more than a day of frames in all",
         [](json& r) {
             // A single run of kMaxFrames is within the limit, and the one frame in the second run
             // takes the sum over it. The error therefore names the frames as a whole and not one
             // run's count.
             r["frames"][0]["count"] = ReplayFile::kMaxFrames;
             r["frames"][1]["count"] = 1;
         },
         "replay.frames: more than"},
    };
    for (const Case& c : cases) {
        json replay = ValidReplay();
        c.apply(replay);
        std::string error;
        EXPECT_FALSE(ReplayFile::FromJson(replay, error)) << c.change;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.change << ": " << error;
    }
}

// Commands that change the game's state come back; input, reads and files never do.
TEST(ReplayFile, OnlyStateChangesAreReplayable) {
    for (const char* name :
         {"layer.start", "prefs.set", "prefs.flush", "sdk.video", "clock.set", "board.change"})
        EXPECT_TRUE(ReplayFile::Replayable({{"cmd", name}})) << name;
    for (const char* name :
         {"screenshot", "click", "key", "frames", "inspect", "log", "quit", "screen.resize"})
        EXPECT_FALSE(ReplayFile::Replayable({{"cmd", name}})) << name;
    // Having a "scale" is what counts, not its value, so 0 qualifies too.
    EXPECT_TRUE(ReplayFile::Replayable({{"cmd", "time"}, {"scale", 0}}));
    // A name that is not a string is answered with false, not with an exception.
    EXPECT_FALSE(ReplayFile::Replayable({{"cmd", 7}}));
}

// The file is refused before it is read when it cannot be a replay the game wrote.
TEST(ReplayFile, OnlyARegularFileWithinTheLimitIsRead) {
    test::TempDir dir;
    auto large = dir.path() / "large.replay";
    std::ofstream(large).close();
    // One byte over the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(large, ReplayFile::kMaxBytes + 1);  // sparse: costs no disk
    auto fifo = dir.path() / "pipe.replay";
    // Opening a pipe for reading normally waits for a writer, and there is none here, so the kind
    // of file has to be checked before opening or the test would hang. /dev/zero in the table
    // would similarly be read without end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        const char* error;
    } cases[] = {
        {"/dev/zero", "is not a regular file"},
        {dir.path(), "is not a regular file"},
        {fifo, "is not a regular file"},
        {large, "is larger than 64 MB"},
        {dir.path() / "missing.replay", "cannot read the replay"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFile::Load(c.file, error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    }
}

TEST(ReplayFile, StateDifferencesNameEveryChangedPart) {
    json a = {{"prefs", {{"PlayerCoin", 5}, {"Strength", 4}}},
              {"files", {{"JsonData/SkillData.json", "{}"}}},
              {"board", {{"stepNum", 3}}}};
    EXPECT_TRUE(StateDifferences(a, a).empty());
    json b = a;
    b["prefs"]["PlayerCoin"] = 6;
    b["prefs"].erase("Strength");
    b["prefs"]["New"] = 1;
    b["files"]["JsonData/SkillData.json"] = "{\"100\":{}}";
    b["board"]["stepNum"] = 2;
    // The keys of the first state come first, changed or gone, followed by those that just the
    // second one has, hence "New" after "Strength". Preferences and files are named one by one,
    // but the board is named as a whole, whichever of its fields differs.
    EXPECT_EQ(StateDifferences(a, b),
              (std::vector<std::string>{"prefs.PlayerCoin", "prefs.Strength", "prefs.New",
                                        "files.JsonData/SkillData.json", "board"}));
}

}  // namespace
}  // namespace bw
