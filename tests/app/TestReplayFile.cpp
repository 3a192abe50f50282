/*
 * Checks that ReplayFile reads a replay from JSON and writes it back without loss, that it refuses
 * damaged input with an error naming the field, and that StateDifferences lists what differs
 * between two states. The first two tests start from ValidReplay, which parses a new document on
 * each call, so damage done to one copy does not reach another. The third builds its states by
 * hand and needs no replay.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ReplayFile.h"

namespace bw {
namespace {

using nlohmann::json;

// The two frame runs add up to 100 + 2 = 102 frames, and the last event sits at 102, which is
// accepted while the tests below expect 103 to be refused. Two events share frame 5, so frame
// order allows equal numbers.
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
    auto again = ReplayFile::FromJson(replay->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), replay->ToJson());
    EXPECT_EQ(again->input[0].event.position.x, 540.5f);
    EXPECT_EQ(again->frames[0].delta, 0.016666668f) << "a frame's time comes back to the bit";
}

TEST(ReplayFile, ABrokenFileNamesTheFieldThatIsWrong) {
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
    };
    // Each case damages a new copy and gets an empty error string, so a message left by the case
    // before cannot satisfy the search. The out-of-order case moves the first event to frame 50,
    // within the 102 frames but ahead of the event at 5.
    for (const Case& c : cases) {
        json replay = ValidReplay();
        c.apply(replay);
        std::string error;
        EXPECT_FALSE(ReplayFile::FromJson(replay, error)) << c.change;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.change << ": " << error;
    }
}

// Prefs and files are reported per entry, whether changed, removed or added, while a change inside
// the board gives just "board". The order counts too: entries of the first state come before
// "New", which only the second has.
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
    EXPECT_EQ(StateDifferences(a, b),
              (std::vector<std::string>{"prefs.PlayerCoin", "prefs.Strength", "prefs.New",
                                        "files.JsonData/SkillData.json", "board"}));
}

}  // namespace
}  // namespace bw
