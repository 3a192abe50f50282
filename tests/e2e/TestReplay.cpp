/*
 * Records one seeded, headless run of the first layer and checks what the game makes of that file
 * when it is played back. The suite's setup makes the recording once, and the tests share it, so
 * none of them may alter it: a test that needs a different replay parses the file, edits its own
 * JSON copy and writes that to a scratch folder. The game runs as a separate process, so results
 * are judged by exit code and printed text: 0 for the same end state, 8 for a different one, 2 for
 * a replay it refuses to run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriverScript.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using Json = nlohmann::json;

using test::Cmd;

// Logs in, starts layer 1 past its guides and plays swaps through the battles
// that follow them, the way the driver plays it.
std::string LayerOneRun() {
    std::vector<Json> commands = test::StartLayerOne();
    const int rows[] = {700, 850, 1000, 1150};
    for (int i = 0; i < 12; ++i) {
        // Rows repeat every four swaps and columns every five, so the twelve swaps all start at
        // different points. For i = 6 the swipe goes from (340, 1000) to (460, 1000).
        int y = rows[i % 4], x = 220 + 120 * (i % 5);
        commands.push_back(Cmd("swipe", {{"from", {x, y}}, {"to", {x + 120, y}}, {"frames", 8}}));
        commands.push_back(Cmd("advance", {{"seconds", 1.5}}));
    }
    // The run quits while still in the layer, because the recorded end state is expected to hold a
    // board.
    commands.push_back(Cmd("advance", {{"seconds", 20}}));
    commands.push_back(Cmd("quit"));
    std::string input;
    // dump() without an indent puts no line breaks in its output, so each command stays on one
    // input line.
    for (const Json& c : commands) input += c.dump() + "\n";
    return input;
}

std::string Args(const test::TempDir& data) {
    return "--data-dir " + data.path().string() + " --assets " + BW_TEST_ASSETS;
}

// Parsing throws on a missing or malformed file, so a test fails here instead of going on with an
// empty value.
Json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The temporary stream closes at the end of the statement, so the file is complete before a game
// process opens it.
void Write(const std::filesystem::path& file, const Json& j) { std::ofstream(file) << j.dump(); }

class ReplayTest : public ::testing::Test {
protected:
    // One recorded run of layer 1 for every test of the fixture: recording is the slow part.
    static void SetUpTestSuite() {
        // This must come before the run, since File() dereferences the pointer.
        recording = new test::TempDir;
        // The recording run's own data folder lasts only for the setup; the tests get nothing from
        // it but the replay file.
        test::TempDir data;
        test::RunResult r = test::RunGame(
            "--headless --drive --seed 11 --record " + File().string() + " " + Args(data), LayerOneRun());
        ASSERT_EQ(r.exitCode, 0) << r.out;
    }
    static void TearDownTestSuite() {
        delete recording;
        recording = nullptr;
    }
    static std::filesystem::path File() { return recording->path() / "run.replay"; }

    static test::TempDir* recording;
};
test::TempDir* ReplayTest::recording = nullptr;

TEST_F(ReplayTest, ARecordedLayerOneRunReplaysToTheSameBoardProfileAndPreferences) {
    Json replay = Read(File());
    ASSERT_FALSE(replay["end"]["board"].is_null()) << "the run ends on the board";
    // Guards against a nearly empty recording, which would replay to the same end without proving
    // much.
    EXPECT_GT(replay["input"].size(), 50u);
    EXPECT_EQ(replay["seed"], 11);
    EXPECT_TRUE(replay["end"]["prefs"].contains("Strength")) << replay["end"]["prefs"];

    // No seed is passed, so the replay has to take it from the file.
    test::RunResult r = test::RunGame("--replay " + File().string() + " --assets " + BW_TEST_ASSETS);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("same end state"), std::string::npos) << r.out;
}

// The comparison sees a changed outcome: what differs is named and the exit code says so.
TEST_F(ReplayTest, AReplayThatEndsElsewhereNamesWhatDiffers) {
    // The first case alters only the expected end, so the same play no longer matches it. The
    // second keeps the expected end but cuts the input short, so the play itself comes out
    // differently.
    struct Case {
        const char* change;
        void (*apply)(Json&);
        const char* named;
    } cases[] = {
        {"a preference the run never wrote", [](Json& r) { r["end"]["prefs"]["Tampered"] = 1; },
         "prefs.Tampered"},
        {"the swaps left out",
         [](Json& r) {
             // The first six events are the three clicks before the board.
             r["input"].erase(r["input"].begin() + 6, r["input"].end());
         },
         "board"},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, so that one change doesn't carry over into the next.
        Json replay = Read(File());
        c.apply(replay);
        test::TempDir scratch;
        Write(scratch.path() / "changed.replay", replay);
        test::RunResult r = test::RunGame("--replay " + (scratch.path() / "changed.replay").string() +
                                          " --assets " + BW_TEST_ASSETS);
        EXPECT_EQ(r.exitCode, 8) << c.change << ": " << r.out;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << c.change << ": " << r.out;
    }
}

TEST_F(ReplayTest, AReplayNeverRunsOnAFolderThatHoldsAGame) {
    test::TempDir data;
    // One stored preference is enough for the folder to count as holding a game.
    ASSERT_EQ(
        test::RunGame("--headless --drive " + Args(data),
                      "{\"cmd\":\"prefs.set\",\"key\":\"PlayerCoin\",\"value\":5}\n{\"cmd\":\"quit\"}\n")
            .exitCode,
        0);
    test::RunResult r = test::RunGame("--replay " + File().string() + " " + Args(data));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("empty data folder"), std::string::npos) << r.out;
}

// A replay is a player's bug report: it may carry out nothing but the state changes a
// run records, and never writes where it should not.
TEST_F(ReplayTest, AReplayThatWouldWriteAFileIsRefusedWhole) {
    test::TempDir scratch;
    auto shot = scratch.path() / "overwritten.png";
    Json replay = Read(File());
    Json& commands = replay["commands"];
    Json screenshot = {{"frame", 5}, {"command", {{"cmd", "screenshot"}, {"file", shot.string()}}}};
    // Finds the place behind the last command of frame 5 or earlier, which keeps the list in frame
    // order. With frames 0, 3, 5, 9 the index is 3, and the refusal must name commands[3].
    size_t index = 0;
    while (index < commands.size() && commands[index]["frame"].get<uint64_t>() <= 5) ++index;
    commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(index), screenshot);
    Write(scratch.path() / "hostile.replay", replay);
    test::RunResult r = test::RunGame("--replay " + (scratch.path() / "hostile.replay").string() +
                                      " --assets " + BW_TEST_ASSETS);
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("replay.commands[" + std::to_string(index) + "]: the command \"screenshot\""),
              std::string::npos)
        << r.out;
    // The exit code alone would not show that the command was never carried out; the absent
    // picture does.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(ReplayTest, AReplayRunsOnlyOnAnEmptyFolderOfItsOwn) {
    test::TempDir data, elsewhere;
    // The link is the folder's only entry and its target is empty, so the link itself must count
    // as content. Files written through it would land outside the data folder.
    std::filesystem::create_directory_symlink(elsewhere.path(), data.path() / "JsonData");
    test::RunResult r = test::RunGame("--replay " + File().string() + " " + Args(data));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("holds JsonData"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

}  // namespace
}  // namespace bw
