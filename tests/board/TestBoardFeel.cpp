// What the player sees and hears around the rules: the swipe threshold follows
// the screen, refused swipes and presses wobble, swaps swish, passes land with
// a tick, merges pop. None of it changes the board.
#include "BoardFixture.h"
#include "board/BrickFeel.h"
#include "platform/render/Screen.h"

namespace bw::test {
namespace {

const std::vector<std::string> kQuiet = {"r c s", "c s r", "s r c"};

Transform& PictureOf(Brick& brick) { return brick.gameObject().FindChild("Brick")->transform(); }

class BoardFeel : public BoardTest {
protected:
    // The largest shake of the brick's picture (shift plus turn) over the next frames.
    float Wobble(Brick& brick) {
        float widest = 0;
        for (int i = 0; i < 12; ++i) {
            Tick();
            widest = std::max(widest, std::abs(PictureOf(brick).localPosition().x) +
                                          std::abs(PictureOf(brick).localRotation()) / 100);
        }
        return widest;
    }
};

TEST_F(BoardFeel, TheSwipeThresholdFollowsTheScreenAsItIsNow) {
    Screen::SetSize(540, 960);
    Build(kQuiet);  // the bricks are made on the small window
    Screen::SetSize(1080, 1920);
    Swipe(0, 0, {36, 0});  // over 5 % of 540, under 5 % of 1080
    EXPECT_EQ(Picture(), kQuiet) << "a short drag on the wide window swaps nothing";
    EXPECT_EQ(round->StepNum(), 5);
    Swipe(0, 0, {60, 0});
    EXPECT_EQ(Cell(1, 0), "r") << "a drag over 5 % of the present width swaps";
}

TEST_F(BoardFeel, RefusedSwipesAndPressesWobbleAndSpendNothing) {
    Build(kQuiet);
    Swipe(2, 0, Right());  // off the board's edge
    EXPECT_EQ(round->StepNum(), 5);
    EXPECT_GT(Wobble(At(2, 0)), 0.01f) << "the refused brick says no";
    EXPECT_EQ(Played(BoardEffects::kSwapSound), 0);

    Run(0.5f);
    round->EliminationDone();  // bricks on the move
    Brick& early = At(1, 1);
    early.OnPointerDown({kPress});
    EXPECT_FALSE(early.isSelect);
    EXPECT_GT(Wobble(early), 0.01f) << "a press before the board is ready says no";
}

TEST_F(BoardFeel, SwapsSwishPassesTickAndMergesPop) {
    Build({"r c r", "c r s", "s 3 t"});
    Swipe(1, 1, Up());  // r moves up between the two others: a run of three in row 0
    EXPECT_EQ(Played(BoardEffects::kSwapSound), 1);
    Run(EliminateManager::kEliminateSeconds + 0.05f);
    Brick& merged = At(1, 0);
    EXPECT_EQ(merged.lv, 1);
    EXPECT_LT(PictureOf(merged).localScale().x, 1) << "the merged brick grows in";
    EXPECT_NE(board->brickCreatePos->FindChild("SparkBurst"), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_GE(Played(BoardEffects::kLandSound), 1) << "the refill's passes come down with a tick";
}

}  // namespace
}  // namespace bw::test
