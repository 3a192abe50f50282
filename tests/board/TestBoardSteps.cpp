/*
 * Checks how steps are earned and spent, and where the round goes when none are left. Some tests
 * call one rule directly on a prepared board, others swipe and let the whole cascade settle. Build
 * gives the round 5 steps, so a test that needs another number sets it after Build. Label texts
 * are gathered only by Tick, so a frame has to pass before they can be compared. The last tests
 * cover the reshuffle, label cleanup and battle colours.
 */
#include "BoardFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "battle/BattleWave.h"

namespace bw::test {
namespace {

using Steps = BoardTest;

TEST_F(Steps, LargeRunsAddStepsByTheTable) {
    struct Case {
        int count, level, added;
        const char* label;
    };
    // The label is listed apart from the steps because the two differ at the ends: three bricks
    // show no label, while eight add nothing yet show "+0".
    const Case cases[] = {{3, 0, 0, nullptr}, {4, 0, 1, "+1"},   {5, 1, 6, "+6"},
                          {6, 0, 4, "+4"},    {7, 2, 11, "+11"}, {8, 0, 0, "+0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ResetBoard();
        // Clearing the texts is enough between cases: seenLabels keeps the ids, so a label still
        // drifting from an earlier case is not noted again.
        labelTexts.clear();
        std::string row;
        for (int i = 0; i < 8; ++i)
            row += std::string(i ? " " : "") + (i < c.count ? "r" : "c") + std::to_string(c.level);
        Build({row});
        std::vector<Ref<Brick>> run;
        for (int x = 0; x < c.count; ++x) run.emplace_back(&At(x, 0));
        board->StepGet(run);
        EXPECT_EQ(round->StepNum(), 5 + c.added);
        Tick();
        if (c.label) {
            EXPECT_EQ(labelTexts, std::vector<std::string>{c.label});
        } else {
            EXPECT_TRUE(labelTexts.empty());
        }
    }
}

TEST_F(Steps, ThreeEliminationsOrMoreGiveComboStepsBeforeTheBattleTest) {
    struct Case {
        int eliminations, stepsBefore, stepsAfter;
        GameState next;
    };
    // From three eliminations on, the combo adds one less than their number: 0 + (3 - 1) = 2 keeps
    // the turn with the player. Two add nothing, so zero steps lead into the battle.
    const Case cases[] = {{3, 0, 2, GameState::PlayerRoundOperation},
                          {2, 0, 0, GameState::GameRoundBattle},
                          {4, 1, 4, GameState::PlayerRoundOperation},
                          {0, 3, 3, GameState::PlayerRoundOperation}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eliminations);
        ResetBoard();
        labelTexts.clear();
        Build({"r c s"});
        round->SetStepNum(c.stepsBefore);
        board->continuousNum = c.eliminations;
        round->NoRunFound();
        EXPECT_EQ(round->StepNum(), c.stepsAfter);
        EXPECT_EQ(round->State(), c.next);
        EXPECT_EQ(board->continuousNum, 0);
        Tick();
        if (c.eliminations >= 3) {
            EXPECT_EQ(labelTexts,
                      std::vector<std::string>{"连消!\r\n+" + std::to_string(c.eliminations - 1)});
        }
    }
}

TEST_F(Steps, TheStepCheckWaitsForARunningElimination) {
    Build({"r r r", "c s c"});
    round->SetStepNum(0);
    // Starts the elimination of row 0, so the check below meets zero steps while bricks are still
    // vanishing.
    round->FillDone();
    board->CheckStep();
    EXPECT_NE(round->State(), GameState::GameRoundBattle);
}

TEST_F(Steps, TheLastStepOnARunOfThreeLeadsIntoTheBattle) {
    Build({"r c r r", "s s c s", "c r s c"});
    round->SetStepNum(1);
    Swipe(0, 0, Right());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(round->StepNum(), 0);
    EXPECT_EQ(round->State(), GameState::GameRoundBattle);
}

// Runs already on a board when its round opens are merged by the opening
// cascade, but they are the board's, not the player's: they earn neither the
// steps of a long run nor a combo. The player's first swap earns as usual.
TEST_F(Steps, TheOpeningCascadeEarnsNoStepsButThePlayersFirstSwapDoes) {
    Build({"r r r r", "c c c s", "s s s c"});  // a run of 4 and three eliminations at once
    round->BoardLaidOut();
    ASSERT_TRUE(Settle());
    // Earned rewards would have shown here as 5 + 1 for the run of four + 2 for the combo = 8.
    EXPECT_EQ(round->StepNum(), 5);
    EXPECT_EQ(labelTexts, std::vector<std::string>{});
    int towers = 0;
    for (Brick* b : GridBricks()) towers += b->lv > 0 ? 1 : 0;
    EXPECT_GE(towers, 3) << "the three runs still merged";

    ResetBoard();
    Build({"r r c r", "c s r s"});
    Swipe(2, 1, Up());  // row 0 becomes a run of 4
    ASSERT_TRUE(Settle());
    // The swap costs one step and the run of four returns it: 5 - 1 + 1 = 5. Random refill bricks
    // may form further runs and add more, hence the lower bound.
    EXPECT_GE(round->StepNum(), 5);
    ASSERT_FALSE(labelTexts.empty());
    EXPECT_EQ(labelTexts.front(), "+1");
}

// Stands in for the monster spawner and counts the waves asked for.
class CountingWave : public Component, public BattleWave {
public:
    void CreateMonster() override { ++created; }
    void BossShowPos() override {}
    void ClearMonsterList() override {}
    int created = 0;
};

TEST_F(Steps, TwoRunsFromTheLastSwapStartOneBattle) {
    auto& wave = level->AddComponent<CountingWave>();
    // Swapping the first two cells completes r r r in row 0 and c c c in column 0. Two
    // eliminations earn no combo, so the last step is really spent.
    Build({"r c r r", "c s c s", "c s s c"});
    round->SetStepNum(1);
    Swipe(0, 0, Right());
    ASSERT_TRUE(Settle());
    // Settle returns as soon as the battle state is reached; the extra second gives a late second
    // wave time to appear.
    Run(1.0f);
    EXPECT_EQ(round->State(), GameState::GameRoundBattle);
    EXPECT_EQ(wave.created, 1);
}

TEST_F(Steps, AStuckBoardIsReshuffledOnlyWithThreePlainBricksOrMore) {
    Build({"r c B B", "B B B B"});
    board->CheckIsStuck();
    EXPECT_EQ(Picture()[0], "r c B B");

    ResetBoard();
    Build({"r c s t", "r1 r1 B B"});
    board->CheckIsStuck();
    std::map<std::string, int> ids;
    for (int x = 0; x < 4; ++x) ++ids[At(x, 0).brickId];
    // Row 0 holds the four plain bricks. Three equal ids mean the reshuffle left enough of one
    // type and level for a run.
    EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [](auto& p) { return p.second >= 3; }));
    EXPECT_EQ(Cell(0, 1), "r1");  // towers keep their type and level
}

TEST_F(Steps, LabelsStillDriftingGoWithTheBoard) {
    Build({"r c"});
    // The label hangs under Canvas/Pop, outside the level's tree, so destroying the level does not
    // remove it merely as a child.
    board->ShowUiEffect(1, {0, 0}, "+");
    Tick();
    GameObject& pop = *world().Find("Canvas/Pop");
    ASSERT_EQ(pop.children().size(), 1u);
    DestroyImmediate(*level);  // a restart, or the way back to the menus
    Frames(1);
    EXPECT_TRUE(pop.children().empty());
}

TEST_F(Steps, BattlesDarkenPlainBricksAndChestsButNotTowers) {
    // The fixture creates Bg2 without a renderer, so the background colour can be checked only
    // after adding one.
    auto& background = world().Find("Field/Bg2")->AddComponent<SpriteRenderer>();
    Build({"r t1 r1"});
    board->ChangeColorBricks();
    EXPECT_EQ(At(0, 0).color(), (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(At(1, 0).color(), (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(At(2, 0).color(), Color::White());
    EXPECT_EQ(background.color, (Color{0.6f, 0.6f, 0.6f, 1}));
    board->ChangeColorBackBricks();
    EXPECT_EQ(At(0, 0).color(), Color::White());
    EXPECT_EQ(background.color, Color::White());
}

}  // namespace
}  // namespace bw::test
