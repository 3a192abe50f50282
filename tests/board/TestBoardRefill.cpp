/*
 * Lays out boards with gaps and checks how bricks come down to close them. Some tests call
 * board->Fill() themselves, one pass per call with no frames in between, and inspect the grid
 * after a chosen pass. The others hand control to the round and run frames, which covers the timed
 * refill, its end and the return to the player as well.
 */
#include "BoardFixture.h"

namespace bw::test {
namespace {

using Refill = BoardTest;

TEST_F(Refill, AFullColumnDropsOneRowPerPassAndTheTopGetsANewBrick) {
    Build({"r c", "s t", "c r", ". s"});
    Ref<Brick> top(&At(0, 0));
    // One pass shifts the whole column: c goes to row 3, s to row 2, r to row 1, and a new brick
    // takes row 0. The second call finds nothing to move.
    EXPECT_TRUE(board->Fill());
    EXPECT_EQ(board->BrickAt(0, 1), top.Get());
    EXPECT_NE(board->BrickAt(0, 0), nullptr);
    EXPECT_EQ(Cell(0, 3), "c");
    EXPECT_FALSE(board->Fill());
}

TEST_F(Refill, TheRefillEndsTwoFillTimesAndASettleAfterItStarts) {
    Build({"r c", "s t", "c r", ". s"});
    round->EliminationDone();
    // The moving pass and the pass that finds nothing each wait one fill time, then the settle
    // time follows. Run rounds up to whole frames, so the 0.02 s margin must stay above one frame
    // of 1/60 s.
    Run(2 * board->fillTime + EliminateManager::kSettleSeconds - 0.02f);
    EXPECT_TRUE(board->IsFilling());
    Run(0.04f);
    EXPECT_FALSE(board->IsFilling());
}

TEST_F(Refill, AGapThreeDeepTakesThreeMovingPasses) {
    Build({"r c", ". t", ". r", ". s"});
    int passes = 0;
    while (board->Fill()) ++passes;
    EXPECT_EQ(passes, 3);
}

TEST_F(Refill, UnderABlockTheNearestSideBrickSlidesInLeftFirst) {
    Build({"c r s", "r B c", "s . c"});
    Ref<Brick> upLeft(&At(0, 1));
    board->Fill();
    EXPECT_EQ(board->BrickAt(1, 2), upLeft.Get());
    EXPECT_FALSE(board->isHaveEnpty);
}

TEST_F(Refill, AnEmptyUpLeftCellEndsTheSideSearchBeforeTheRight) {
    // The gap at (1,2) lies under the block. Its up-left cell (0,1) is empty, so it stays open in
    // this pass although c at (2,1) could slide in.
    Build({"c r s", ". B c", "s . c"});
    Ref<Brick> upRight(&At(2, 1));
    board->Fill();
    EXPECT_EQ(Cell(1, 2), ".");
    EXPECT_EQ(board->BrickAt(2, 1), upRight.Get());
    EXPECT_TRUE(board->isHaveEnpty);
}

TEST_F(Refill, TheSideSearchStopsAtTheBoardsEdge) {
    Build({"B B B", "c B ."});
    EXPECT_FALSE(board->Fill());
    EXPECT_EQ(Cell(2, 1), ".");
}

TEST_F(Refill, AGapNoPassCanCloseEndsTheRefillAndTheLevelGoesOn) {
    Build({"B B B", ". B c", ". c s"});
    LogCapture log;
    round->EliminationDone();
    Run(1.0f);
    EXPECT_TRUE(log.Contains("进来了"));
    EXPECT_FALSE(board->IsFilling());
    EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);
    EXPECT_EQ(Cell(0, 2), ".");
}

TEST_F(Refill, ASecondRequestDuringARefillExtendsItInsteadOfRunningTwo) {
    Build({"r c s", "s t r", ". . ."});
    round->EliminationDone();
    round->EliminationDone();  // two eliminations ending in the same frame
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GridBricks().size(), 9u);
    // LiveBricks also counts bricks that no cell holds, so a second refill's strays would show
    // here.
    EXPECT_EQ(LiveBricks().size(), 9u);
}

// Vanished plain bricks come back in the refill as new bricks: the same
// memory, but every old handle reads null and nothing of the old brick shows.
TEST_F(Refill, VanishedBricksReturnAsNewBricks) {
    Build({"r r r", "c s c", "s c s"});
    std::vector<Ref<Brick>> handles;
    // Addresses for comparison only, never followed: the old bricks are gone by the time they are
    // looked up.
    std::set<const Brick*> memory;
    for (int x = 0; x < 3; ++x) {
        handles.emplace_back(&At(x, 0));
        memory.insert(&At(x, 0));
    }
    At(0, 0).SetLight(true);
    uint64_t oldId = At(0, 0).InstanceId();
    round->FillDone();
    ASSERT_TRUE(Settle());

    for (const Ref<Brick>& h : handles) EXPECT_FALSE(h) << "an old handle reaches a reused brick";
    int reused = 0;
    for (Brick* b : GridBricks()) {
        SCOPED_TRACE(std::to_string(b->x) + "," + std::to_string(b->y));
        reused += memory.count(b) ? 1 : 0;
        EXPECT_NE(b->InstanceId(), oldId);
        EXPECT_EQ(b->color(), Color::White());
        EXPECT_FALSE(b->gameObject().FindChild("Light")->activeSelf());
        EXPECT_FALSE(b->isSelect);
        EXPECT_EQ(b->eliminateManager.Get(), board.Get());
        EXPECT_EQ(b->transform().position(), board->CorrectPositon(b->x, b->y));
        EXPECT_EQ(b->brickId, b->brickSpriteType + "_" + std::to_string(b->lv));
    }
    EXPECT_GT(reused, 0) << "the refill made new trees although spent ones were kept";
    EXPECT_EQ(LiveBricks().size(), 9u);
}

}  // namespace
}  // namespace bw::test
