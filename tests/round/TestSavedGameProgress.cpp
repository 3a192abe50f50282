/*
 * Checks that a run is stored as one record in the preferences and rebuilt from it, including
 * cleared ice, kind names, values out of range and a process killed while saving. The resume tests
 * save by skipping a battle or writing a made-up SavedRun, then call Resume and inspect the new
 * round controller. The kill test starts this same program again with WriterChild as its one test
 * and reads that child's store afterwards. Parent and child agree through an environment variable
 * with the store's path and a ".ready" file that marks the first finished save.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "board/Brick.h"
#include "platform/engine/Prefs.h"
#include "platform/os/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "round/RoundDebug.h"
#include "screens/GameSceneFixture.h"

namespace bw::test {
namespace {

using SavedProgressTest = GameSceneTest;

TEST_F(SavedProgressTest, LevelTwoOfLayerTwoIsSavedWholeAndComesBackExactly) {
    GameManager& played = StartRun(2);
    RoundDebug::ChangeBrick(0, 0, "row", 2);
    RoundDebug::ChangeBrick(3, 4, "slow", 1);
    played.fieldModel->SetHp(3);
    EliminateManager& board = *played.eliminateManager;
    // Captured before the battle is skipped, because the skip writes the record; the board it
    // stores must equal this one.
    SavedRun before = SavedGameProgress::Capture(played);
    played.SkipBattle();  // the wave of level 1 is gone

    EXPECT_EQ(Prefs::GetInt("GameProgress"), 1);
    EXPECT_EQ(Prefs::GetInt("GameProgressFieldModelLayer"), 2);
    EXPECT_EQ(Prefs::GetInt("GameProgressFieldModelLevel"), 2);
    EXPECT_EQ(Prefs::GetInt("GameProgressHp"), 3);
    for (const char* word :
         {"BlockType", "BlockLv", "BlockSpriteType", "BlockPositionX", "BlockPositionY", "BlockIsIceClear"})
        for (int x = 0; x < board.xColumn; ++x)
            for (int y = 0; y < board.yRow; ++y)
                EXPECT_TRUE(Prefs::HasKey(SavedGameProgress::CellKey(word, x, y)));
    // A key is the word, then the column, then the row: BlockPositionX36 belongs to cell (3, 6)
    // and holds its column, 3. The literal key pins the stored format without help from CellKey.
    EXPECT_EQ(Prefs::GetInt("BlockPositionX36"), 3);

    // With the played level gone, what Resume builds can come from the record alone.
    DestroyImmediate(*FieldManager::Instance().lvObj);
    ASSERT_TRUE(SavedGameProgress::Resume());
    GameManager& resumed = *FieldManager::Instance().roundController();
    EXPECT_EQ(resumed.fieldModel->Level(), 2);
    EXPECT_EQ(resumed.fieldModel->Hp(), 3);
    EXPECT_EQ(resumed.StepNum(), 5);
    const Brick& tower = *resumed.eliminateManager->BrickAt(0, 0);
    EXPECT_EQ(tower.brickSpriteType, "row");
    EXPECT_EQ(tower.lv, 2);
    // Captured before a frame runs, since cascades could change the resumed board from then on.
    SavedRun after = SavedGameProgress::Capture(resumed);
    ASSERT_EQ(after.cells.size(), before.cells.size());
    for (size_t i = 0; i < after.cells.size(); ++i) {
        EXPECT_EQ(after.cells[i].type, before.cells[i].type) << i;
        EXPECT_EQ(after.cells[i].lv, before.cells[i].lv) << i;
        EXPECT_EQ(after.cells[i].spriteType, before.cells[i].spriteType) << i;
    }
    ASSERT_TRUE(WaitForPlayer(resumed));
    EXPECT_EQ(Prefs::GetInt("GameProgress"), 1) << "resuming keeps the record until the next save";
}

TEST_F(SavedProgressTest, AnIceCellRefilledBeforeTheSaveLosesItsCoverOnResume) {
    GameManager& played = StartRun(2);
    int iceX = -1, iceY = -1;
    // The break leaves just the row loop; the test on iceX ends the column loop after the first
    // ice cell.
    for (int x = 0; x < 7 && iceX < 0; ++x)
        for (int y = 0; y < played.eliminateManager->yRow; ++y)
            if (played.eliminateManager->BrickAt(x, y)->type == BrickType::Ice) {
                iceX = x;
                iceY = y;
                break;
            }
    ASSERT_GE(iceX, 0) << "layer 2 lays out ice";
    played.SkipBattle();
    // Turns the stored cell into one whose ice was cleared and whose place was refilled: an
    // ordinary kind with the cleared flag set. The skip itself saved the cell as the board had it.
    Prefs::SetString(SavedGameProgress::CellKey("BlockType", iceX, iceY), "NORMAL");
    Prefs::SetInt(SavedGameProgress::CellKey("BlockIsIceClear", iceX, iceY), 1);

    DestroyImmediate(*FieldManager::Instance().lvObj);
    ASSERT_TRUE(SavedGameProgress::Resume());
    Brick& brick = *FieldManager::Instance().roundController()->eliminateManager->BrickAt(iceX, iceY);
    EXPECT_EQ(brick.type, BrickType::NORMAL);
    EXPECT_TRUE(brick.gameObject().FindChild("Ice")->activeSelf()) << "the cover cracks first";
    // The extra 0.1 s takes the clock safely past the end of the crack.
    Seconds(Brick::kIceCrackSeconds + 0.1f);
    EXPECT_FALSE(brick.gameObject().FindChild("Ice")->activeSelf());
}

TEST_F(SavedProgressTest, SavedKindsReadByTheirExactName) {
    struct Case {
        const char* text;
        BrickType type;
    };
    // Names must match in case, so "ice" falls back to EMPTY, as do the empty text and "COUNT".
    // Digits are read as the number of a kind: "3" gives Block.
    const Case cases[] = {{"Ice", BrickType::Ice}, {"ice", BrickType::EMPTY},
                          {"", BrickType::EMPTY},  {"NORMAL", BrickType::NORMAL},
                          {"3", BrickType::Block}, {"COUNT", BrickType::EMPTY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prefs::SetString("BlockType00", c.text);
        // A board of 1 x 1 needs just the cell written above.
        EXPECT_EQ(SavedGameProgress::Read(1, 1).At(0, 0).type, c.type);
    }
    EXPECT_FALSE(SavedGameProgress::Resume()) << "nothing saved: nothing to resume";
}

// The store may hold any number: a record the level table cannot place is given up with a
// log line and nothing starts (a layer of 2^31 - 1 once overflowed the level id).
TEST_F(SavedProgressTest, ARecordOutsideTheLevelTableIsGivenUpAndNothingStarts) {
    struct Case {
        int layer, level, hp;
        bool resumes;
    };
    // The lowest int is spelled -2147483647 - 1, because 2147483648 does not fit an int before the
    // minus is applied.
    const Case cases[] = {{2, 2, 3, true},           {0, 2, 3, false}, {-1, 2, 3, false},
                          {2147483647, 2, 3, false}, {2, 0, 3, false}, {2, 2147483647, 3, false},
                          {2, 99, 3, false},         {2, 2, 0, false}, {2, 2, -2147483647 - 1, false},
                          // 5 and the hit-point talent's best row (+6) are the most a run can have.
                          {2, 2, 11, true},          {2, 2, 12, false}, {2, 2, 1'000'000, false},
                          {2, 2, 2147483647, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layer) + "/" + std::to_string(c.level) + "/" + std::to_string(c.hp));
        SavedRun run{c.layer, c.level, c.hp, 7, 7, std::vector<SavedCell>(49)};
        ASSERT_TRUE(SavedGameProgress::Write(run));
        // Created after the write, so it holds what Resume logs and nothing from earlier rows.
        LogCapture log;
        EXPECT_EQ(SavedGameProgress::Resume(), c.resumes);
        // A refused record is also erased, while an accepted one stays in the store.
        EXPECT_EQ(SavedGameProgress::Exists(), c.resumes);
        EXPECT_EQ(FieldManager::Instance().roundController() != nullptr, c.resumes);
        EXPECT_EQ(log.Contains("the saved run cannot be resumed"), !c.resumes);
        // A level left by an accepted row would make the controller check of the next refused row
        // fail.
        if (GameObject* level = FieldManager::Instance().lvObj.Get()) DestroyImmediate(*level);
    }
}

// ---- a kill at any moment of repeated saves leaves one whole record

constexpr int kColumns = 7, kRows = 7;  // 298 keys

// Ties layer, level, hit points and the cells' kind, level and flag to g, so a mix of two saves
// shows up. For g = 7 the layer is 1 + 7 % 5 = 3, level and hit points are 7, and the cells are
// Ice of level 7 with the flag false. The record has 4 keys for the run and 6 for a cell: 4 + 6 *
// 49 = 298.
SavedRun Generation(int g) {
    SavedRun run{1 + g % 5, g, g, kColumns, kRows, {}};
    for (int i = 0; i < kColumns * kRows; ++i)
        run.cells.push_back({g % 2 ? BrickType::Ice : BrickType::NORMAL, g, "row", g % 2 == 0});
    return run;
}

// The writer: saves generation after generation into the store named by the
// environment until it is killed. Runs only as the child of the test below.
TEST_F(SavedProgressTest, WriterChild) {
    const char* file = std::getenv("BW_SAVE_WRITER_STORE");
    if (!file) GTEST_SKIP() << "runs only as the child of the kill test";
    std::string error;
    // From here on saves go to the parent's file instead of the fixture's own store.
    engine().SetPrefs(PrefsStore::Open(file, error));
    // Must be finished before the ready file appears, because the parent expects a whole record
    // after the kill.
    SavedGameProgress::Write(Generation(1));
    std::ofstream(std::string(file) + ".ready") << "1";  // the parent kills from now on
    for (int g = 2;; ++g) SavedGameProgress::Write(Generation(g));
}

// The rounds share one store file, so from the second on the child opens what a killed process
// left and overwrites it, starting again at generation 1.
TEST_F(SavedProgressTest, AKillAtAnyMomentLeavesTheLastWholeRecord) {
    std::filesystem::path store = dataDir.path() / "killed.sqlite";
    // The fixed seed repeats the same delays; where in a save the kill lands still depends on the
    // machine.
    std::mt19937 random(20261224);
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child replaces itself at once with a fresh copy of this program. If that fails,
        // _exit ends it without running the test framework's remaining code a second time.
        if (child == 0) {
            setenv("BW_SAVE_WRITER_STORE", store.c_str(), 1);
            execl("/proc/self/exe", "writer", "--gtest_filter=SavedProgressTest.WriterChild", nullptr);
            _exit(127);
        }
        std::filesystem::path ready = store.string() + ".ready";
        // Waits up to 1000 * 10 ms = 10 s for the first save.
        for (int wait = 0; wait < 1000 && !std::filesystem::exists(ready); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A delay of 0 to 299 ms spreads the kills over different points of the repeated saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 300));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it cannot write while the store is read
        // below.
        waitpid(child, &status, 0);
        // A ready file left behind would let the next round kill its child before that child's
        // first save.
        std::filesystem::remove(ready);

        std::string error;
        auto killed = PrefsStore::Open(store, error);
        ASSERT_TRUE(killed) << error;
        // The level is the generation number, and the values below are worked out from it.
        int level = killed->GetInt("GameProgressFieldModelLevel");
        ASSERT_GT(level, 0) << "the first save was committed before the kill";
        SCOPED_TRACE("generation " + std::to_string(level));
        EXPECT_EQ(killed->GetInt("GameProgress"), 1);
        EXPECT_EQ(killed->GetInt("GameProgressHp"), level);
        EXPECT_EQ(killed->GetInt("GameProgressFieldModelLayer"), 1 + level % 5);
        std::string kind = level % 2 ? "Ice" : "NORMAL";
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) {
                ASSERT_EQ(killed->GetInt(SavedGameProgress::CellKey("BlockLv", x, y)), level);
                ASSERT_EQ(killed->GetString(SavedGameProgress::CellKey("BlockType", x, y)), kind);
                ASSERT_EQ(killed->GetInt(SavedGameProgress::CellKey("BlockIsIceClear", x, y)),
                          level % 2 == 0);
            }
    }
}

}  // namespace
}  // namespace bw::test
