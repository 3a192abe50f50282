/*
 * Plays the real game from outside, as a child process that reads JSON commands and prints JSON
 * answers. A test builds its whole command list first, starting from StartLayerOne, and only then
 * calls Drive, so no command can depend on an answer. Answers are matched to commands by position:
 * a test works out the index of a command in its list and reads the answer at the same index. Each
 * test has a data folder of its own, so saved coins and progress don't pass from one test to
 * another.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using Json = nlohmann::json;

// A run of the real game through the driver: every command of `commands` in
// order, then quit; the answers in order.
std::vector<Json> Drive(const test::TempDir& data, const std::vector<Json>& commands) {
    // The command file is kept apart from `data`, the folder handed to the game. It lasts until
    // the function returns, by which time pclose has waited for the game to end.
    test::TempDir scratch;
    auto inFile = scratch.path() / "in.txt";
    {
        // The block closes the stream, so the commands are flushed before the shell opens the
        // file. dump() without an indent puts a command on a single line and escapes newlines
        // inside strings, so one line is one command.
        std::ofstream in(inFile);
        for (const Json& c : commands) in << c.dump() << "\n";
        in << R"({"cmd":"quit"})"
           << "\n";
    }
    // The tests count on the board this seed gives, for instance on its holding runs at the start;
    // with another seed their expectations have to be checked again. Only stdout carries answers,
    // so stderr is dropped.
    std::string command = std::string(BW_GAME_BINARY) + " --headless --drive --seed 7 --data-dir " +
                          data.path().string() + " --assets " + BW_TEST_ASSETS + " < " + inFile.string() +
                          " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    // An empty list fails the size check that every test makes on the answers.
    if (!pipe) return {};
    // The output is gathered whole before it is cut into lines, because an answer may straddle two
    // 4096-byte chunks. The loop ends when fread gives 0, once the game has closed its output.
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    pclose(pipe);
    std::vector<Json> answers;
    // Lines that don't start with a brace are skipped, so plain text on stdout can't shift the
    // answers against the commands. A line that does start with one has to be valid JSON,
    // otherwise parse throws and the test fails.
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') answers.push_back(Json::parse(line));
    return answers;
}

using test::Cmd;
using test::StartLayerOne;

// An object that exists but is inactive counts as not found, and so does an answer without these
// keys. A false result therefore means "not on show", not "destroyed".
bool Found(const Json& answer) { return answer.value("found", false) && answer.value("active", false); }

// The list is fixed before the game starts, so it can't stop at the moment of the win. It sends 90
// swaps with 1.5 seconds after each, 135 seconds of waiting in all, and looks for the pop once at
// the end.
TEST(RunFlow, ALayerOnePlayedThroughItsLevelsEndsInTheWinPop) {
    test::TempDir data;
    std::vector<Json> commands = StartLayerOne();
    // Strong towers along the bottom row, which the swaps never reach, hold
    // every wave of the layer.
    commands.push_back(Cmd("advance", {{"seconds", 2}}));
    for (int x : {0, 2, 4, 6})
        commands.push_back(Cmd("board.change", {{"x", x}, {"y", 5}, {"spriteType", "column"}, {"lv", 8}}));
    // Swaps in the middle of the board until the layer is won; a swap that
    // lands while the board is busy or under a pop does nothing.
    for (int i = 0; i < 90; ++i) {
        commands.push_back(Cmd("swipe", {{"from", {540, 1000}}, {"to", {700, 1000}}, {"frames", 10}}));
        commands.push_back(Cmd("advance", {{"seconds", 1.5}}));
    }
    commands.push_back(Cmd("advance", {{"seconds", 1}}));
    commands.push_back(Cmd("find", {{"path", "Canvas/Pop/WinPop(Clone)"}}));
    commands.push_back(Cmd("inspect", {{"path", "Canvas/Pop/WinPop(Clone)"}}));
    commands.push_back(Cmd("prefs.get", {{"key", "PlayerCoin"}}));
    commands.push_back(Cmd("click", {{"path", "Canvas/Pop/WinPop(Clone)/Return"}}));
    commands.push_back(Cmd("advance", {{"seconds", 1}}));
    commands.push_back(Cmd("find", {{"path", "Canvas/Dlg/FirstLvSelectDlg(Clone)"}}));
    commands.push_back(Cmd("prefs.get", {{"key", "GameProgress"}}));
    commands.push_back(Cmd("prefs.get", {{"key", "CurrentMaxLayerNum"}}));

    std::vector<Json> answers = Drive(data, commands);
    // The extra answer belongs to the quit that Drive adds. A game that didn't start or stopped
    // early gives fewer answers, and the assert then ends the test before the indexes below run
    // past the end.
    ASSERT_EQ(answers.size(), commands.size() + 1);
    // Counted back from the end: find, inspect, coins, click, advance, find, progress and layer
    // number are the last 8 commands, at end + 0 to end + 7. A command added after the swaps
    // changes these offsets.
    size_t end = commands.size() - 8;  // the find of the win pop
    ASSERT_TRUE(Found(answers[end])) << "no win pop after the swaps";
    // Stays 0 when the object has no WinPop component, so the check below fails in that case too.
    int gold = 0;
    for (const Json& component : answers[end + 1]["object"]["components"])
        if (component["type"] == "WinPop") gold = component["fields"]["goldNum"];
    EXPECT_GT(gold, 0);
    // The whole balance is compared with one level's gold, which works because the data folder is
    // new and no coins were saved before.
    EXPECT_EQ(answers[end + 2]["value"], gold) << "the level's coins are paid";
    EXPECT_TRUE(answers[end + 3]["ok"].get<bool>()) << answers[end + 3];
    EXPECT_TRUE(Found(answers[end + 5])) << "back to layer selection";
    EXPECT_EQ(answers[end + 6]["value"], 0);
    EXPECT_EQ(answers[end + 7]["value"], 2) << "layer 2 opens";
}

// A new board's own runs are merged by its opening cascade, which the guide
// pops hold up (they stop game time) until they are closed: the round still
// opens with its 5 steps, whatever is tapped on and around the pops. Later a
// pop opened over the board keeps a tap from a chest under it; the same tap
// without the pop opens the chest.
TEST(RunFlow, TheFirstRoundOpensWithFiveStepsAndAPopKeepsTapsFromTheChestsUnderIt) {
    test::TempDir data;
    std::vector<Json> commands = StartLayerOne();
    const Json onChest = Cmd("tap", {{"x", 537}, {"y", 897}});  // the middle of cell (3, 3)
    // The first tap, at (80, 1850), also serves as a marker: the search for it below finds where
    // the opening dump belongs.
    const std::vector<Json> taps = {Cmd("tap", {{"x", 80}, {"y", 1850}}), onChest,
                                    Cmd("tap", {{"x", 1000}, {"y", 700}}),
                                    Cmd("tap", {{"x", 300}, {"y", 150}})};
    // The taps go in just before the click that closes each pop, so they arrive while it is open.
    // The position is searched for anew in each pass, since an insert invalidates the vector's
    // iterators.
    for (const char* pop : {"Canvas/Pop/GuidePop(Clone)/Close", "Canvas/Pop/DrawGuidePop(Clone)/Close"}) {
        auto close = std::find(commands.begin(), commands.end(), Cmd("click", {{"path", pop}}));
        ASSERT_NE(close, commands.end()) << pop;
        commands.insert(close, taps.begin(), taps.end());
    }
    // The dump goes in front of the first tap to record the board before anything was touched. It
    // is inserted after the taps, and later commands are only appended, so the index `opening`
    // stays right.
    auto firstTap = std::find(commands.begin(), commands.end(), taps.front());
    const size_t opening =
        static_cast<size_t>(commands.insert(firstTap, Cmd("board.dump")) - commands.begin());
    // Returns the index of the dump, which is also the index of its answer.
    auto dumpAfter = [&](double seconds) {
        commands.push_back(Cmd("advance", {{"seconds", seconds}}));
        commands.push_back(Cmd("board.dump"));
        return commands.size() - 1;
    };
    const size_t opened = dumpAfter(4);
    // The chest is put in the cell that onChest taps. The guide is then opened over it, tapped
    // through and closed, and only then is the board dumped, so the dump shows whether that tap
    // got through.
    commands.push_back(Cmd("board.change", {{"x", 3}, {"y", 3}, {"spriteType", "treasure"}, {"lv", 2}}));
    commands.push_back(Cmd("click", {{"path", "Canvas/Hud/HudPanel(Clone)/DrawGuideBtn"}}));
    commands.push_back(Cmd("advance", {{"seconds", 1}}));
    commands.push_back(onChest);
    commands.push_back(Cmd("click", {{"path", "Canvas/Pop/DrawGuidePop(Clone)/Close"}}));
    const size_t underPop = dumpAfter(1);
    commands.push_back(onChest);
    const size_t tapped = dumpAfter(1);

    std::vector<Json> answers = Drive(data, commands);
    ASSERT_EQ(answers.size(), commands.size() + 1);
    // Guards the test itself: without runs on the first board there would be no cascade, and the 5
    // steps would prove nothing.
    ASSERT_GT(answers[opening]["continuousNum"].get<int>(), 0)
        << "the layout of this seed holds runs: " << answers[opening];
    EXPECT_EQ(answers[opened]["state"], "PlayerRoundOperation") << answers[opened];
    EXPECT_EQ(answers[opened]["stepNum"], 5) << answers[opened];
    EXPECT_EQ(answers[underPop]["stepNum"], 5) << answers[underPop];
    EXPECT_EQ(answers[underPop]["grid"][3][3], "NORMAL:treasure_2") << answers[underPop];
    // The same tap with no pop in the way opens the chest and takes the steps from 5 to 7, so the
    // unchanged 5 above was the pop's doing and not a tap that missed.
    EXPECT_EQ(answers[tapped]["stepNum"], 7) << answers[tapped];
}

// Without a swap no tower grows, so the waves of levels 1 and 2 walk through
// and take the base's hit points: the revive offer opens. The video revives the
// run once; the next loss goes straight to the lose pop.
TEST(RunFlow, ALostRunIsRevivedOnceByVideoAndTheNextLossEndsInTheLosePop) {
    test::TempDir data;
    std::vector<Json> commands = StartLayerOne();
    // One round without swaps: 3 seconds to settle, the start, then 40 seconds for the wave to
    // walk through.
    auto battle = [&] {
        commands.push_back(Cmd("advance", {{"seconds", 3}}));
        commands.push_back(Cmd("battle.start"));
        commands.push_back(Cmd("advance", {{"seconds", 40}}));
    };
    battle();
    battle();
    // Taken before the block is appended, so it is the index of the block's first command; `lost`
    // works the same way.
    const size_t offer = commands.size();
    // The video's outcome is set before the click that starts it. It lasts 1 second with no
    // loading time, so the 2-second advance takes it past its end before the close button is
    // clicked.
    for (Json c :
         {Cmd("find", {{"path", "Canvas/Pop/LoseAdsPop(Clone)"}}), Cmd("time"),
          Cmd("sdk.video", {{"next", "reward"}, {"videoSeconds", 1}, {"loadSeconds", 0}}),
          Cmd("click", {{"path", "Canvas/Pop/LoseAdsPop(Clone)/Ads"}}), Cmd("advance", {{"seconds", 2}}),
          Cmd("click", {{"path", "SdkVideoOverlay/CloseBtn"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("find", {{"path", "Canvas/Pop/LoseAdsPop(Clone)"}}), Cmd("time"), Cmd("board.dump")})
        commands.push_back(c);
    battle();
    const size_t lost = commands.size();
    for (Json c :
         {Cmd("find", {{"path", "Canvas/Pop/LoseAdsPop(Clone)"}}),
          Cmd("inspect", {{"path", "Canvas/Pop/LosePop(Clone)"}}), Cmd("prefs.get", {{"key", "PlayerCoin"}}),
          Cmd("prefs.get", {{"key", "GameProgress"}}),
          Cmd("click", {{"path", "Canvas/Pop/LosePop(Clone)/Return"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("find", {{"path", "Canvas/Dlg/FirstLvSelectDlg(Clone)"}}), Cmd("time")})
        commands.push_back(c);

    std::vector<Json> answers = Drive(data, commands);
    ASSERT_EQ(answers.size(), commands.size() + 1);
    // From here a[i] answers the i-th command of the block above: a[0] the find, a[3] the click on
    // Ads, a[7] to a[9] the state after the revive. Reordering the block means renumbering these.
    const Json* a = &answers[offer];
    ASSERT_TRUE(Found(a[0])) << "the revive offer after the base fell";
    EXPECT_EQ(a[1]["scale"], 0.0) << "the battle stands still behind the offer";
    EXPECT_TRUE(a[3]["ok"].get<bool>()) << a[3];
    EXPECT_TRUE(a[5]["ok"].get<bool>()) << "the video's close button: " << a[5];
    EXPECT_FALSE(Found(a[7])) << "the revive closes the offer";
    EXPECT_EQ(a[8]["scale"], 1.0);
    EXPECT_EQ(a[9]["hp"], 5) << "the starting hit points come back";
    EXPECT_TRUE(a[9]["isAdsReward"].get<bool>());
    EXPECT_FALSE(a[9]["isGameOver"].get<bool>());

    const Json* b = &answers[lost];
    EXPECT_FALSE(Found(b[0])) << "one revive per run";
    // No gold amount is expected to be negative, so -1 marks a LosePop component that wasn't
    // there.
    int gold = -1;
    for (const Json& component : b[1]["object"]["components"])
        if (component["type"] == "LosePop") gold = component["fields"]["goldNum"];
    EXPECT_GT(gold, 0) << "the lose pop is open and pays the level's coins: " << b[1];
    EXPECT_EQ(b[2]["value"], gold);
    EXPECT_EQ(b[3]["value"], 0) << "nothing is left to resume";
    EXPECT_TRUE(b[4]["ok"].get<bool>()) << b[4];
    EXPECT_TRUE(Found(b[6])) << "back to layer selection";
    EXPECT_EQ(b[7]["scale"], 1.0);
}

// Gives up twice in one run, because the lose pop has two ways out: the first time through
// Restart, the second through Return.
TEST(RunFlow, GivingUpOpensTheLosePopWhoseButtonsRestartAndLeave) {
    test::TempDir data;
    std::vector<Json> commands = StartLayerOne();
    size_t first = commands.size();
    // After the restart both guide pops are closed before ReturnBtn is clicked again, with a
    // second after each click for the screen to follow.
    for (Json c :
         {Cmd("prefs.get", {{"key", "Strength"}}),
          Cmd("click", {{"path", "Canvas/Hud/HudPanel(Clone)/ReturnBtn"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("find", {{"path", "Canvas/Pop/LosePop(Clone)"}}),
          Cmd("click", {{"path", "Canvas/Pop/LosePop(Clone)/Restart"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("prefs.get", {{"key", "Strength"}}), Cmd("find", {{"path", "Canvas/Hud/HudPanel(Clone)"}}),
          Cmd("click", {{"path", "Canvas/Pop/GuidePop(Clone)/Close"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("click", {{"path", "Canvas/Pop/DrawGuidePop(Clone)/Close"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("click", {{"path", "Canvas/Hud/HudPanel(Clone)/ReturnBtn"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("click", {{"path", "Canvas/Pop/LosePop(Clone)/Return"}}), Cmd("advance", {{"seconds", 1}}),
          Cmd("find", {{"path", "Canvas/Dlg/FirstLvSelectDlg(Clone)"}}),
          Cmd("find", {{"path", "Canvas/Hud/HudPanel(Clone)"}}), Cmd("time")})
        commands.push_back(c);

    std::vector<Json> answers = Drive(data, commands);
    ASSERT_EQ(answers.size(), commands.size() + 1);
    const Json* a = &answers[first];
    // Stamina is read before giving up and compared with the value after the restart, so the test
    // doesn't depend on how much a new player has.
    int stamina = a[0]["value"];
    EXPECT_TRUE(a[1]["ok"].get<bool>()) << a[1];
    EXPECT_TRUE(Found(a[3])) << "the give-up button opens the lose pop";
    EXPECT_TRUE(a[4]["ok"].get<bool>()) << a[4];
    EXPECT_EQ(a[6]["value"], stamina - 1) << "a restart spends a stamina point";
    EXPECT_TRUE(Found(a[7]));
    EXPECT_TRUE(a[14]["ok"].get<bool>()) << a[14];
    EXPECT_TRUE(Found(a[16])) << "back to layer selection";
    EXPECT_FALSE(Found(a[17])) << "the battle HUD is gone";
    EXPECT_EQ(a[18]["scale"], 1.0);
}

}  // namespace
}  // namespace bw
