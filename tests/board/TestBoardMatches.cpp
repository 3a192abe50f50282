#include "BoardFixture.h"

namespace bw::test {
namespace {

using Matches = BoardTest;

TEST_F(Matches, ASwipeThatCompletesThreeMergesThemIntoATowerWhereThePlayerSwiped) {
    Build({"r c r r", "s s c s", "c r s c"});
    Swipe(0, 0, Right());
    // The second brick found no run, so the step check ran and waits for the elimination.
    EXPECT_EQ(round->State(), GameState::GameRoundEndStepCheck);
    EXPECT_TRUE(board->isSystemOperation);
    EXPECT_EQ(round->StepNum(), 4);
    EXPECT_EQ(Picture()[0], "c . . .");
    EXPECT_EQ(board->continuousNum, 1);
    EXPECT_EQ(Played("Music/Lop-1"), 3);  // once per brick of the run

    Run(0.65f);
    EXPECT_EQ(board->BrickAt(1, 0), nullptr);  // the bricks are still gathering
    Run(0.06f);
    EXPECT_EQ(Cell(1, 0), "r1");
    EXPECT_EQ(At(1, 0).animatorPath(), "Anim/Bricks/row/row_1");
    EXPECT_EQ(round->State(), GameState::GameRoundFill);
    EXPECT_EQ(Cell(2, 0), ".");  // the refill waits one fill time before its first pass

    ASSERT_TRUE(Settle());
    EXPECT_EQ(Cell(1, 0), "r1");
    EXPECT_EQ(LiveBricks().size(), 12u);
}

TEST_F(Matches, CrossingRunsThroughTheStartBrickEliminateItOnce) {
    Build({"s r c", "r r r", "c r s"});
    board->CheckAroundBoom(At(1, 1));
    EXPECT_EQ(board->boomList().size(), 5u);
    EXPECT_EQ(std::count(board->boomList().begin(), board->boomList().end(), board->boomList().front()), 1);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"s . c", ". . .", "c . s"}));
}

TEST_F(Matches, TheCascadeScanTakesTheBarOfATAndLeavesItsStem) {
    Build({"s c s", "c s c", "r r r", "s r c", "c r s"});
    round->FillDone();
    EXPECT_EQ(Picture()[2], ". . .");
    EXPECT_EQ(Cell(1, 3), "r");
    EXPECT_EQ(Cell(1, 4), "r");
    EXPECT_EQ(board->continuousNum, 1);
    Run(0.72f);
    EXPECT_EQ(Cell(2, 2), "r1");  // found from its left end: merged at the right end
}

TEST_F(Matches, AVerticalRunFoundFromItsTopMergesAtTheBottom) {
    Build({"c r", "c s", "c r", "s c"});
    round->FillDone();
    Run(0.72f);
    EXPECT_EQ(Cell(0, 2), "c1");
}

TEST_F(Matches, SquaresAndMixedLevelsAreNoRuns) {
    const std::vector<std::string> picture = {"r r c", "r r s", "t t t1"};
    Build(picture);
    round->FillDone();
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);
}

TEST_F(Matches, OneSwapCanStartTwoEliminationsWithAMergeEach) {
    Build({"r c r r", "c s c s", "c s s c"});
    Swipe(0, 0, Right());
    EXPECT_EQ(board->continuousNum, 2);
    EXPECT_EQ(Played("Music/Lop-1"), 6);
    Run(0.72f);
    EXPECT_EQ(Cell(1, 0), "r1");  // the pressed brick's run: where it went
    EXPECT_EQ(Cell(0, 0), "c1");  // the other brick's run: where that one went
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->continuousNum, 0);
}

TEST_F(Matches, RunsCrackNeighbouringIceAndKnockOutBlocks) {
    Build({"r r r", "Ic B s", "s c c"});
    Brick& ice = At(0, 1);
    round->FillDone();
    EXPECT_EQ(ice.type, BrickType::NORMAL);
    EXPECT_TRUE(ice.isIceClear);
    EXPECT_EQ(Cell(1, 1), ".");  // the block leaves with the run
    EXPECT_TRUE(ice.gameObject().FindChild("Ice")->activeSelf());
    Run(0.62f);
    EXPECT_FALSE(ice.gameObject().FindChild("Ice")->activeSelf());
    EXPECT_EQ(board->BrickAt(0, 1), &ice);  // freed, not eliminated, not moved
}

TEST_F(Matches, EliminationSoundsFollowTheRunLength) {
    struct Case {
        const char* row;
        const char* clip;
        int plays;
    };
    const Case cases[] = {{"r r r c s c", "Music/Lop-1", 3},
                          {"r r r r c s", "Music/Lop-3", 4},
                          {"r r r r r c", "Music/Lop-4", 5},
                          {"r r r r r r", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ResetBoard();
        audio.Clear();
        Build({c.row, "c s c s t 3"});
        round->FillDone();
        EXPECT_EQ(audio.requests().size(), static_cast<size_t>(c.plays));
        if (c.plays) {
            EXPECT_EQ(Played(c.clip), c.plays);
        }
        Run(0.75f);
    }
}

}  // namespace
}  // namespace bw::test
