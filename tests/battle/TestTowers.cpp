#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/TowerSlow.h"
#include "battle/TowerTreasure.h"

namespace bw::test {
namespace {

using TowerTest = BattleTest;

// The monsters stand 4, 1 and 1 cells from the tower in row 2, so the far one loses although it
// was created first. The tie goes to row 3, created before row 1; swapping those two lines would
// change the expected target.
TEST_F(TowerTest, AnAttackingTowerAimsAtTheNearestMonsterTheEarlierEnteredOnATie) {
    Board(kQuietBoard);
    auto& tower = static_cast<TowerAttackBase&>(Tower(3, 2, "row", 1));
    MonsterBase& far = Monster(3, 6, 1000);
    MonsterBase& belowByOne = Monster(3, 3, 1000);
    MonsterBase& aboveByOne = Monster(3, 1, 1000);
    OpenBattle();
    Step(2);  // the range learns of them in the first step, the tower fires in the next
    ASSERT_EQ(tower.monsterList.size(), 3u);
    EXPECT_EQ(tower.Target(), &belowByOne.gameObject());
    std::vector<BulletBase*> shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->target.Get(), &belowByOne.gameObject());
    (void)far;
    (void)aboveByOne;
}

// Talent level 2 gives 1.0 * 0.9 = 0.9 s in both battles; a cut taken from the already shortened
// value would give 0.81 in the second.
TEST_F(TowerTest, TheCooldownClockRunsOnlyWhileOpenAndTheTalentShortensItAfreshEachBattle) {
    struct Case {
        int talentLevel;
        float cooldown;  // row_1 has Cd 1.0; talent row 202 takes 10 %
    };
    for (Case c : {Case{0, 1.0f}, Case{2, 0.9f}}) {
        SCOPED_TRACE(c.talentLevel);
        ResetBoard();
        Learn(200, c.talentLevel);
        Board(kQuietBoard);
        auto& tower = static_cast<TowerAttackBase&>(Tower(3, 2, "row", 1));
        Monster(3, 4, 100000);
        std::vector<float> shotTimes;
        for (int battle = 0; battle < 2; ++battle) {
            OpenBattle();
            EXPECT_FLOAT_EQ(tower.attackCd, c.cooldown);
            for (int i = 0; i < 100; ++i) {  // 2 s of open time
                float before = tower.CooldownLeft();
                Step();
                // A cooldown that went up during a step means a shot reset it. The time noted is
                // the tower's own open time, so the gap between the last shot of one battle and
                // the first of the next is held to the same cooldown.
                if (tower.CooldownLeft() > before) shotTimes.push_back(tower.currentTime);
            }
            registry->CloseTower();
            Step(50);  // closed: the clock stands still
        }
        ASSERT_GE(shotTimes.size(), 4u);
        EXPECT_NEAR(shotTimes[0], kPhysics, 1e-4);  // its first step with a monster in range
        for (size_t i = 1; i < shotTimes.size(); ++i)
            EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], c.cooldown, kPhysics + 1e-4);
        EXPECT_NEAR(tower.currentTime, 4.0f,
                    kPhysics + 1e-3);  // two battles of 2 s; closed time adds nothing
    }
}

TEST_F(TowerTest, ATowerRegistersClosedLeavesWithItsBrickAndIsResizedAtEveryBattleStart) {
    Board(kQuietBoard);
    TowerBase& square = Tower(2, 2, "3by3", 2);
    TowerBase& row = Tower(5, 1, "row", 1);
    auto* squareRange = square.attackRangeCollider.Get();
    auto* rowRange = row.attackRangeCollider.Get();
    ASSERT_EQ(registry->towerList.size(), 2u);
    EXPECT_FALSE(square.enabled());
    EXPECT_FALSE(squareRange->enabled());
    EXPECT_EQ(squareRange->size, (Vec2{3, 3}));  // sized as soon as it is attached

    for (int battle = 0; battle < 2; ++battle) {
        // Spoils the size on purpose, so that the 1 by 15 below can only come from opening the
        // battle.
        rowRange->size = {1, 1};
        OpenBattle();
        EXPECT_TRUE(row.enabled() && rowRange->enabled());
        EXPECT_EQ(rowRange->size, (Vec2{1, 15}));
        registry->CloseTower();
        EXPECT_FALSE(row.enabled() || rowRange->enabled());
    }

    Ref<TowerBase> gone(&square);
    board->DestroyOneBrick(At(2, 2));  // eliminated in the player's turn
    Settle();
    EXPECT_FALSE(gone);
    ASSERT_EQ(registry->towerList.size(), 1u);
    EXPECT_EQ(registry->towerList[0].Get(), &row);
    OpenBattle();
    EXPECT_TRUE(row.enabled());
}

TEST_F(TowerTest, ABrickKeepsOnlyTheTowerOfWhatItIsNow) {
    Board(kQuietBoard);
    Tower(1, 1, "row", 2);
    struct Case {
        const char* sprite;
        int lv;
        const char* kind;  // "" for no tower
    };
    // The cases build on each other on one brick: row 2 becomes column 3, then row at level 0,
    // which has no tower, then slow 1. GetComponents makes a tower left behind show up as a second
    // one.
    for (Case c : {Case{"column", 3, "column"}, Case{"row", 0, ""}, Case{"slow", 1, "slow"}}) {
        SCOPED_TRACE(std::string(c.sprite) + "_" + std::to_string(c.lv));
        ASSERT_TRUE(board->GmChangeBrick(1, 1, c.sprite, c.lv));
        std::vector<TowerBase*> towers = At(1, 1).gameObject().FindChild("Tower")->GetComponents<TowerBase>();
        ASSERT_EQ(towers.size(), std::string(c.kind).empty() ? 0u : 1u);
        if (!towers.empty()) {
            EXPECT_EQ(towers[0]->towerModel.Type.value_or(""), c.kind);
        }
        EXPECT_EQ(registry->towerList.size(), towers.size());
    }
}

// The monster walks from row 6 towards row 0 and its speed is logged at each change: 2.0, 1.3,
// 1.44, 2.0. Entering the weaker range inside the stronger adds no entry, where multiplied slows
// would give 2.0 * 0.65 * 0.72 = 0.936.
TEST_F(TowerTest, OverlappingSlowsTakeTheStrongestAndLeavingOneRestoresTheNext) {
    Board(kQuietBoard);
    Tower(3, 2, "slow", 2);  // 0.28
    Tower(3, 4, "slow", 3);  // 0.35, met first by a monster walking up column 3
    // Held by a Ref: the monster is destroyed at the end of the frame it reaches the base in.
    Ref<MonsterBase> monster = &Monster(3, 6, 1000, 2.0f);
    OpenBattle();
    std::vector<float> speeds{monster->currentSpeed};
    std::vector<bool> frosted{false};
    for (int i = 0; i < 400 && monster && !monster->IsDead(); ++i) {
        Step();
        if (monster && std::abs(monster->currentSpeed - speeds.back()) > 1e-5f) {
            speeds.push_back(monster->currentSpeed);
            frosted.push_back(monster->gameObject().FindChild("Frost")->activeSelf());
        }
    }
    ASSERT_EQ(speeds.size(), 4u);
    EXPECT_NEAR(speeds[1], 2.0f * 0.65f, 1e-4);  // the 0.35 range; the 0.28 one adds nothing
    EXPECT_NEAR(speeds[2], 2.0f * 0.72f, 1e-4);  // left the 0.35 range, still in the 0.28 one
    EXPECT_NEAR(speeds[3], 2.0f, 1e-4);
    EXPECT_EQ(frosted, (std::vector<bool>{false, true, true, false}));
    if (monster) {
        EXPECT_TRUE(monster->slowList.empty());
    }
}

// One step left plus the chest's 2 makes 3, so the tap itself costs no step, and the second click
// must leave 3 rather than 5. The single "+2" label shows that the grant ran once.
TEST_F(TowerTest, ATreasureTappedAtOneStepLeftGrantsItsStepsAndLeavesTheBoard) {
    Board(kQuietBoard);
    auto& chest = static_cast<TowerTreasure&>(Tower(4, 3, "treasure", 2));  // EffectValue 2
    Ref<TowerTreasure> alive(&chest);
    round->SetStepNum(1);
    Brick& brick = At(4, 3);
    brick.OnPointerDown({kPress});
    brick.OnPointerUp({kPress});
    EXPECT_EQ(round->StepNum(), 3);
    EXPECT_TRUE(chest.IsOpened());
    chest.ClickEffect();  // a second tap while it leaves
    EXPECT_EQ(round->StepNum(), 3);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(alive);
    EXPECT_EQ(labelTexts, std::vector<std::string>{"+2"});
    EXPECT_NE(board->BrickAt(4, 3), nullptr);  // refilled
    EXPECT_TRUE(registry->towerList.empty());
}

// A chest left selected by a press in the player's turn (the finger came up
// over the HUD) and tapped again while the board is busy or the wave walks:
// the steps would go to a round that is not waiting for them.
TEST_F(TowerTest, ATreasureTappedOutsideThePlayersTurnStaysShut) {
    struct Phase {
        const char* name;
        int steps;
        int x;          // the swap of (x, 0) that leads into the phase, down or right
        float seconds;  // run after the swap
        GameState expected;
    };
    // Swiping (2,0) down lines up row 0, (4,0) right lines up nothing; the
    // chest waits at (6,2).
    const std::vector<std::string> picture = {"r r c s r c 3", "c 3 r r c 3 s", "3 s r c 3 s r"};
    for (Phase p : {Phase{"during the elimination", 5, 2, 0.1f, GameState::GameRoundBomb},
                    Phase{"in the battle", 1, 4, 0, GameState::GameRoundBattle}}) {
        SCOPED_TRACE(p.name);
        ResetBoard();
        Board(picture);
        auto& chest = static_cast<TowerTreasure&>(Tower(6, 2, "treasure", 2));
        round->SetStepNum(p.steps);
        Brick& brick = At(6, 2);
        brick.OnPointerDown({kPress});
        brick.OnPointerUp({kPress, 0, true});
        Swipe(p.x, 0, p.x == 2 ? Down() : Right());
        Run(p.seconds);
        ASSERT_EQ(round->State(), p.expected);
        int steps = round->StepNum();

        brick.OnPointerDown({kPress});
        brick.OnPointerUp({kPress});
        EXPECT_FALSE(chest.IsOpened());
        EXPECT_EQ(round->StepNum(), steps);
        EXPECT_EQ(board->BrickAt(6, 2), &brick);
        if (p.expected != GameState::GameRoundBattle) {
            EXPECT_TRUE(Settle());
        }
    }
}

// Whole values carry no decimal point, and 0.1 must not show the digits of its inexact binary
// form.
TEST(TreasureLabel, ShowsTheValueAsPlainDecimalText) {
    EXPECT_EQ(TowerTreasure::LabelText(2), "+2");
    EXPECT_EQ(TowerTreasure::LabelText(1.5), "+1.5");
    EXPECT_EQ(TowerTreasure::LabelText(0.1), "+0.1");
}

}  // namespace
}  // namespace bw::test
