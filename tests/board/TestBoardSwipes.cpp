/*
 * Swipe and item tests on small boards drawn as text, where x counts columns from the left and y
 * counts rows from the top. A test builds a board, presses or drags bricks through their pointer
 * handlers, then compares the picture, the round's state and the step count, which starts at 5. A
 * swap costs one step whether or not it lines anything up, while a refused swipe and the swap item
 * cost none. Tables of cases call ResetBoard before each Build, so that no case inherits the board
 * or steps of the one before.
 */
#include "BoardFixture.h"

namespace bw::test {
namespace {

using Swipes = BoardTest;

// A board on which no swap lines up three equal bricks.
const std::vector<std::string> kQuiet = {"r c s", "c s r", "s r c"};

struct SwipeCase {
    const char* name;
    int x, y;
    Vec2 delta;
    int targetX, targetY;  // -1: no swap
};

TEST_F(Swipes, DirectionAndSensitivityDecideTheTargetCell) {
    // The longest drag that still counts as no swipe. The deltas are multiples of it, so the cases
    // hold if the fraction changes: {s, 0} leaves (1,1) in place, {s + 0.5, 0} moves it to (2,1).
    const float s = Brick::kSwipeFraction * 1080.0f;
    const SwipeCase cases[] = {
        {"right", 0, 1, {2 * s, 0}, 1, 1},
        {"left", 1, 1, {-2 * s, 10}, 0, 1},
        {"screen up is the row above", 1, 1, {0, 2 * s}, 1, 0},
        {"screen down is the row below", 1, 1, {5, -2 * s}, 1, 2},
        {"45 degrees is vertical", 1, 1, {s, s}, 1, 0},
        {"exactly the sensitivity is no swipe", 1, 1, {s, 0}, -1, -1},
        {"just over the sensitivity is a swipe", 1, 1, {s + 0.5f, 0}, 2, 1},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetBoard();
        Build(kQuiet);
        // Kept as a reference to the object, so that the check below proves this very brick moved
        // and not just one of the same kind.
        Brick& moved = At(c.x, c.y);
        Swipe(c.x, c.y, c.delta);
        if (c.targetX < 0) {
            EXPECT_EQ(Picture(), kQuiet);
            EXPECT_EQ(round->StepNum(), 5);
            EXPECT_TRUE(moved.isSelect);  // pressed, still waiting for a swipe
        } else {
            EXPECT_EQ(board->BrickAt(c.targetX, c.targetY), &moved);
            EXPECT_EQ(round->StepNum(), 4);
            EXPECT_FALSE(moved.isSelect);
        }
        // Holds in both branches: no swap on kQuiet makes a run, so the turn goes straight back to
        // the player.
        EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);
    }
}

TEST_F(Swipes, RefusedSwapsSpendNoStepAndMoveNothing) {
    struct Refusal {
        const char* name;
        std::vector<std::string> picture;
        int x, y;
        Vec2 delta;
        const char* log;
    };
    // Three times the sensitivity, so a refusal comes from the target cell and not from a drag
    // that is too short.
    const float d = 3 * Brick::kSwipeFraction * 1080.0f;
    const Refusal cases[] = {
        {"off the last column", {"r c", "c r"}, 1, 0, {d, 0}, "坐标点不在，无法交换"},
        {"above row 0", {"r c", "c r"}, 0, 0, {0, d}, "坐标点不在，无法交换"},
        {"onto ice", {"r Ic", "c r"}, 0, 0, {d, 0}, "不是正常砖块，无法交换"},
        {"onto a block", {"r B", "c r"}, 0, 0, {d, 0}, "不是正常砖块，无法交换"},
        {"onto an empty-kind brick", {"r c", "E r"}, 0, 0, {0, -d}, "不是正常砖块，无法交换"},
        {"onto an empty cell", {"r .", "c r"}, 0, 0, {d, 0}, "位置是空的"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        ResetBoard();
        Build(c.picture);
        LogCapture log;
        Swipe(c.x, c.y, c.delta);
        EXPECT_EQ(Picture(), c.picture);
        EXPECT_EQ(round->StepNum(), 5);
        EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);
        EXPECT_TRUE(log.Contains(c.log));
    }
}

TEST_F(Swipes, ASwapWithoutARunStaysDoneAndReturnsToThePlayerAtOnce) {
    Build(kQuiet);
    // Row 0 turns from r c s into c r s. The columns then read c c s, r s r and s r c, so nothing
    // lines up, yet the step is spent.
    Swipe(0, 0, Right());
    EXPECT_EQ(Picture(), (std::vector<std::string>{"c r s", "c s r", "s r c"}));
    EXPECT_EQ(round->StepNum(), 4);
    EXPECT_EQ(board->continuousNum, 0);
    EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);
}

TEST_F(Swipes, PressesOnlyCountOnPlainBricksInThePlayersTurn) {
    Build({"Ir c", "B E"});
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        At(x, y).OnPointerDown({kPress});
        EXPECT_FALSE(At(x, y).isSelect);
    }
    // Takes the round out of the player's turn, so that even the plain brick at (1,0) must ignore
    // the press.
    round->EliminationDone();
    At(1, 0).OnPointerDown({kPress});
    EXPECT_FALSE(At(1, 0).isSelect);
    EXPECT_EQ(board->pressedBrick(), nullptr);
}

// A brick pressed and released without a swipe stays selected; dragging it
// later, when the round is not waiting for the player or the last swap has
// cleared the press, must leave the round exactly as it is.
TEST_F(Swipes, AStaleSelectionDraggedLaterChangesNothing) {
    struct Phase {
        const char* name;
        int steps;      // before the swap
        int x, y;       // the swap that leads into the phase
        float seconds;  // run after the swap
        GameState expected;
    };
    // Swiping (2,0) down lines up row 0; swiping (0,0) right lines up nothing.
    const std::vector<std::string> picture = {"r r c", "c s r", "s c s"};
    // The swipe from (2,0) brings the r of (2,1) up and row 0 becomes r r r. The one from (0,0)
    // only exchanges two r bricks; with a single step left it spends that step, and the round goes
    // on to the battle.
    const Phase phases[] = {
        {"during the elimination", 5, 2, 0, 0.1f, GameState::GameRoundBomb},
        {"during the refill", 5, 2, 0, 0.75f, GameState::GameRoundFill},
        {"in the battle", 1, 0, 0, 0, GameState::GameRoundBattle},
        {"in the player's turn, the press cleared by the swap", 5, 0, 0, 0, GameState::PlayerRoundOperation},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        ResetBoard();
        Build(picture);
        round->SetStepNum(p.steps);
        // Held by a Ref and not a plain reference, since bricks can be destroyed while the round
        // runs on.
        Ref<Brick> stale(&At(1, 2));
        stale->OnPointerDown({kPress});
        stale->OnPointerUp({kPress});
        ASSERT_TRUE(stale->isSelect);
        Swipe(p.x, p.y, p.x == 2 ? Down() : Right());
        Run(p.seconds);
        ASSERT_EQ(round->State(), p.expected);
        int steps = round->StepNum();
        std::vector<std::string> before = Picture();

        stale->OnPointerDrag({kPress + Left()});
        EXPECT_EQ(round->State(), p.expected);
        EXPECT_EQ(round->StepNum(), steps);
        EXPECT_EQ(Picture(), before);
        // The battle case ends here. In the others the round must settle back to the player with 5
        // steps turned into 4.
        if (p.expected == GameState::GameRoundBattle) continue;
        ASSERT_TRUE(Settle());
        EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);
        EXPECT_EQ(round->StepNum(), p.steps - 1) << "only the real swap spent a step";
    }
}

TEST_F(Swipes, SwapItemExchangesAnyTwoBricksForFree) {
    Build(kQuiet);
    ASSERT_TRUE(round->ArmItem(BoardItem::Swap));
    // Opposite corners, which a swipe between neighbours could not exchange.
    Brick& first = At(0, 0);
    Brick& second = At(2, 2);
    first.OnPointerDown({kPress});
    EXPECT_TRUE(first.gameObject().FindChild("Light")->activeSelf());
    first.OnPointerDown({kPress});  // the same brick again withdraws the pick
    EXPECT_FALSE(first.gameObject().FindChild("Light")->activeSelf());
    EXPECT_TRUE(round->ItemArmed(BoardItem::Swap));
    first.OnPointerDown({kPress});
    second.OnPointerDown({kPress});
    EXPECT_EQ(board->BrickAt(2, 2), &first);
    EXPECT_EQ(board->BrickAt(0, 0), &second);
    EXPECT_FALSE(first.gameObject().FindChild("Light")->activeSelf());
    EXPECT_FALSE(round->ItemArmed(BoardItem::Swap));
    EXPECT_EQ(round->StepNum(), 5);
}

TEST_F(Swipes, DestroyItemTakesOnlyPlainBricks) {
    Build({"r1 c s", "B r c", "s c r"});
    ASSERT_TRUE(round->ArmItem(BoardItem::Destroy));
    // An r brick of level 1: the item must pass over it without being used up.
    Brick& tower = At(0, 0);
    tower.OnPointerDown({kPress});
    tower.OnPointerUp({kPress});
    EXPECT_EQ(board->BrickAt(0, 0), &tower);
    EXPECT_TRUE(round->ItemArmed(BoardItem::Destroy));  // still armed

    At(1, 1).OnPointerDown({kPress});
    At(1, 1).OnPointerUp({kPress});
    EXPECT_EQ(board->BrickAt(1, 1), nullptr);
    EXPECT_FALSE(round->ItemArmed(BoardItem::Destroy));
    EXPECT_EQ(Cell(0, 1), "B");  // a single destruction leaves the block next to it
    // The emptied cell leads to a refill as a merge does, but continuousNum must stay 0.
    Run(0.71f);
    EXPECT_EQ(round->State(), GameState::GameRoundFill);
    EXPECT_EQ(board->continuousNum, 0);
}

}  // namespace
}  // namespace bw::test
