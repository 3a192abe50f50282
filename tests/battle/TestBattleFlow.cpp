#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "round/FieldManager.h"

namespace bw::test {
namespace {

// A level of layer 1 played through the level field on the shipped level
// template: towers built, the steps run out, the wave walks and is fought,
// the next level begins.
class BattleFlowTest : public BattleTest {
protected:
    BattleFlowTest() {
        world().Create("LvPos", world().Find("Field"));
        world().Create("Dlg", world().Find("Canvas"));
        world().Create("Hud", world().Find("Canvas"));
        DestroyImmediate(*level);  // the level field brings its own
    }
};

TEST_F(BattleFlowTest, AWholeLevelOfLayerOneEndsInTheNextLevel) {
    auto run = std::make_shared<FieldModel>(1, 1);
    FieldManager::Instance().LoadLevel(run);
    GameManager* played = FieldManager::Instance().roundController();
    ASSERT_NE(played, nullptr);
    for (int i = 0; i < 1800 && !(played->State() == GameState::PlayerRoundOperation &&
                                  !played->eliminateManager->IsBusy());
         ++i)
        Frames(1);
    ASSERT_EQ(played->State(), GameState::PlayerRoundOperation);
    EliminateManager& field = *played->eliminateManager;
    for (int x : {1, 3, 5}) ASSERT_TRUE(field.GmChangeBrick(x, 4, "row", 2));
    ASSERT_TRUE(field.GmChangeBrick(3, 2, "slow", 1));

    auto* wave = world().FindObjectOfType<MonsterCreateManager>();
    auto* towers = BrickTowerManager::Existing();
    ASSERT_TRUE(wave && towers);
    played->SetStepNum(0);  // the last step was spent
    played->NoRunFound();
    ASSERT_EQ(played->State(), GameState::GameRoundBattle);

    int shots = 0;
    float highest = -100;
    for (int i = 0; i < 3000 && played->State() == GameState::GameRoundBattle; ++i) {
        size_t before = Projectiles().size();
        Frames(1);
        if (Projectiles().size() > before) ++shots;
        for (const auto& m : wave->monsterList)
            if (m) highest = std::max(highest, m->transform().position().y);
    }
    EXPECT_GT(shots, 0);
    EXPECT_GT(highest, field.CorrectPositon(0, field.yRow - 1).y) << "the wave never walked onto the board";
    EXPECT_TRUE(wave->monsterList.empty());
    EXPECT_EQ(run->Level(), 2);
    EXPECT_EQ(played->State(), GameState::PlayerRoundOperation);
    EXPECT_EQ(played->StepNum(), 5);
    for (const auto& tower : towers->towerList) EXPECT_FALSE(tower->enabled());
    EXPECT_GT(run->Hp(), 0);
}

}  // namespace
}  // namespace bw::test
