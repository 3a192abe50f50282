// Tap to swap: with the player's setting on, a tap picks a brick and a tap on a
// neighbour swaps the two as dragging the picked one there would; drags stay
// as they are.
#include "BoardFixture.h"
#include "data/GameSettings.h"

namespace bw::test {
namespace {

// No swap on it lines up three equal bricks.
const std::vector<std::string> kQuiet = {"r c s", "c s r", "s r c"};
// Swapping (2,0) with (2,1) lines up three row bricks in row 0.
const std::vector<std::string> kRun = {"r r c", "c c r", "s 3 s"};

class TapSwapTest : public BoardTest {
protected:
    TapSwapTest() { OpenStores(); }
    void SetTapToSwap(bool on) { GameSettings::Instance().Set(GameSettings::Switch::TapToSwap, on); }
    void Tap(int x, int y) {
        Ref<Brick> brick(&At(x, y));
        brick->OnPointerDown({kPress});
        if (brick) brick->OnPointerUp({kPress});
    }
    static bool Lit(Brick& brick) { return brick.gameObject().FindChild("Light")->activeSelf(); }
    // The cell of the one brick above level 0 (the merged one), or {-1, -1}.
    std::pair<int, int> MergedCell() const {
        for (int y = 0; y < board->yRow; ++y)
            for (int x = 0; x < board->xColumn; ++x)
                if (Brick* b = board->BrickAt(x, y); b && b->lv > 0) return {x, y};
        return {-1, -1};
    }
};

TEST_F(TapSwapTest, TappingAPickThenANeighbourSwapsThemForAStep) {
    struct Case {
        const char* name;
        bool on;
        std::vector<std::pair<int, int>> taps;
        std::vector<std::string> after;
        int steps;
        std::pair<int, int> lit;  // {-1, -1}: nothing lit
    };
    const Case cases[] = {
        {"off: taps swap nothing", false, {{0, 0}, {1, 0}}, kQuiet, 5, {-1, -1}},
        {"a tap picks and lights", true, {{0, 0}}, kQuiet, 5, {0, 0}},
        {"a neighbour to the right", true, {{0, 0}, {1, 0}}, {"c r s", "c s r", "s r c"}, 4, {-1, -1}},
        {"a neighbour below", true, {{1, 1}, {1, 2}}, {"r c s", "c r r", "s s c"}, 4, {-1, -1}},
        {"the pick again lets it go", true, {{0, 0}, {0, 0}}, kQuiet, 5, {-1, -1}},
        {"a corner is no neighbour: it is picked instead", true, {{0, 0}, {1, 1}}, kQuiet, 5, {1, 1}},
        {"the new pick swaps with its own neighbour", true, {{0, 0}, {2, 2}, {2, 1}},
         {"r c s", "c s c", "s r r"}, 4, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetBoard();
        SetTapToSwap(c.on);
        Build(kQuiet);
        for (auto [x, y] : c.taps) Tap(x, y);
        EXPECT_EQ(Picture(), c.after);
        EXPECT_EQ(round->StepNum(), c.steps);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(Lit(At(x, y)), std::pair(x, y) == c.lit) << x << "," << y;
        EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);
    }
}

TEST_F(TapSwapTest, ATapSwapMergesWhereTheSameDragWould) {
    SetTapToSwap(true);
    Build(kRun);
    Swipe(2, 0, Down());
    ASSERT_TRUE(Settle());
    const std::pair<int, int> dragged = MergedCell();
    ASSERT_NE(dragged.first, -1) << "the drag merged";

    ResetBoard();
    Build(kRun);
    Tap(2, 0);
    Tap(2, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(MergedCell(), dragged);
    EXPECT_EQ(round->StepNum(), 4);
}

TEST_F(TapSwapTest, DragsStayAsTheyAreAndLetAPickGo) {
    SetTapToSwap(true);
    Build(kQuiet);
    Tap(0, 0);
    ASSERT_TRUE(Lit(At(0, 0)));
    Swipe(2, 2, Up());  // a drag elsewhere
    EXPECT_EQ(Picture(), (std::vector<std::string>{"r c s", "c s c", "s r r"}));
    EXPECT_EQ(round->StepNum(), 4);
    EXPECT_FALSE(Lit(At(0, 0)));
    Tap(1, 0);  // the old pick is gone: this picks, it does not swap
    EXPECT_EQ(round->StepNum(), 4);
    EXPECT_TRUE(Lit(At(1, 0)));
}

TEST_F(TapSwapTest, OutsideThePlayersTurnOrWithAnItemArmedTapsPickNothing) {
    SetTapToSwap(true);
    Build(kQuiet);
    ASSERT_TRUE(round->ArmItem(BoardItem::Swap));
    Tap(0, 0);
    EXPECT_EQ(board->tapSwap().picked(), nullptr) << "the swap item takes the press";
    Tap(0, 0);  // withdraws the item's pick
    ResetBoard();
    Build(kQuiet);
    Tap(0, 0);
    ASSERT_TRUE(round->StartBattleNow());
    Tap(1, 0);
    EXPECT_EQ(Picture(), kQuiet) << "no swap in the battle";
    EXPECT_EQ(round->StepNum(), 5);
}

}  // namespace
}  // namespace bw::test
