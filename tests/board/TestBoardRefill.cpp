#include "BoardFixture.h"

namespace bw::test {
namespace {

using Refill = BoardTest;

TEST_F(Refill, AFullColumnDropsOneRowPerPassAndTheTopGetsANewBrick) {
    Build({"r c", "s t", "c r", ". s"});
    Ref<Brick> top(&At(0, 0));
    EXPECT_TRUE(board->Fill());
    EXPECT_EQ(board->BrickAt(0, 1), top.Get());
    EXPECT_NE(board->BrickAt(0, 0), nullptr);
    EXPECT_EQ(Cell(0, 3), "c");
    EXPECT_FALSE(board->Fill());
}

TEST_F(Refill, TheRefillEndsTwoFillTimesAndASettleAfterItStarts) {
    Build({"r c", "s t", "c r", ". s"});
    round->Enter(GameState::GameRoundFill);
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
    round->Enter(GameState::GameRoundFill);
    Run(1.0f);
    EXPECT_TRUE(log.Contains("进来了"));
    EXPECT_FALSE(board->IsFilling());
    EXPECT_EQ(round->state, GameState::PlayerRoundOperation);
    EXPECT_EQ(Cell(0, 2), ".");
}

TEST_F(Refill, ASecondRequestDuringARefillExtendsItInsteadOfRunningTwo) {
    Build({"r c s", "s t r", ". . ."});
    round->Enter(GameState::GameRoundFill);
    round->GameStateChange();  // two eliminations ending in the same frame
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GridBricks().size(), 9u);
    EXPECT_EQ(LiveBricks().size(), 9u);
}

}  // namespace
}  // namespace bw::test
