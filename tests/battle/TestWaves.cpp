#include <gtest/gtest.h>

#include <set>

#include "battle/BattleFixture.h"
#include "platform/engine/Random.h"
#include "platform/os/LogCapture.h"
#include "platform/render/SpriteRenderer.h"

namespace bw::test {
namespace {

using WaveTest = BattleTest;

TEST_F(WaveTest, DamageKillsAtZeroHealthOnceWhateverHitsItInTheSameStep) {
    Board(kQuietBoard);
    struct Case {
        int health, damage, left;
        bool dies;
    };
    for (Case c : {Case{5, 5, 0, true}, Case{6, 5, 1, false}}) {
        SCOPED_TRACE(c.health);
        MonsterBase& m = Monster(2, 3, c.health);
        std::vector<float> reported;
        Subscription s = m.BossHpEvent.Subscribe([&](float d) { reported.push_back(d); });
        m.TakeDamage(c.damage);
        EXPECT_EQ(m.model.m_Health, c.left);
        EXPECT_EQ(m.IsDead(), c.dies);
        EXPECT_EQ(reported, std::vector<float>{static_cast<float>(c.damage)});
    }
    // Two projectiles and the home base reach one monster in the same step.
    OpenBattle();
    MonsterBase& doomed = Monster(1, -1, 10);  // on the home base
    Monster(5, 5, 1000);                       // keeps the wave going
    Vec3 at = doomed.transform().position();
    Shot("Arrow", at, doomed.gameObject(), 10);
    Shot("Spear", at, doomed.gameObject(), 10);
    size_t live = spawner->monsterList.size();
    int hp = model->Hp();
    const int hurtHp = doomed.hurtHp;
    Ref<MonsterBase> doomedRef(&doomed);  // a dead monster is destroyed at the end of its frame
    Step();
    EXPECT_TRUE(!doomedRef || doomedRef->IsDead());
    EXPECT_EQ(spawner->monsterList.size(), live - 1);
    EXPECT_GE(model->Hp(), hp - hurtHp);
    Step();
    EXPECT_TRUE(Projectiles().empty()) << "a projectile outlived its dead target";
}

TEST_F(WaveTest, AProjectileHomesHitsWhateverItMeetsAndIsLostWithItsTarget) {
    Board(kQuietBoard);
    OpenBattle();
    // Spear template speed 10: half a second of flight covers 5 cells.
    MonsterBase& far = Monster(0, -30, 1000);  // out past the home base: no contact on the way
    BulletBase& spear = Shot("Spear", board->CorrectPositon(0, 5), far.gameObject(), 7);
    Step();  // a new object takes its first physics step after it has started
    Vec3 start = spear.transform().position();
    Step(25);
    EXPECT_NEAR(Vec3::Distance(spear.transform().position(), start), 5.0f, 1e-3);

    // In the way of a projectile aimed further on.
    MonsterBase& target = Monster(4, 0, 1000);
    MonsterBase& inTheWay = Monster(4, 2, 1000);
    Shot("Arrow", board->CorrectPositon(4, 5), target.gameObject(), 9);
    Step(60);
    EXPECT_EQ(inTheWay.model.m_Health, 991);
    EXPECT_EQ(target.model.m_Health, 1000);

    // Its target dies before it arrives: gone in its next step, damage lost.
    MonsterBase& victim = Monster(6, 0, 50);
    MonsterBase& bystander = Monster(6, 1, 50);
    BulletBase& late = Shot("Arrow", board->CorrectPositon(6, 5), victim.gameObject(), 9);
    Ref<BulletBase> lateRef(&late);
    victim.TakeDamage(50);
    Step(2);
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(bystander.model.m_Health, 50);
}

TEST_F(WaveTest, TheSpeedTalentSlowsEveryMonsterOnceWhenItWakes) {
    Board(kQuietBoard);
    struct Case {
        int level;
        float factor;  // talent rows 301 / 302: 4 % / 8 %
    };
    for (Case c : {Case{0, 1.0f}, Case{2, 0.92f}}) {
        SCOPED_TRACE(c.level);
        Learn(300, c.level);
        GameObject* slime = Templates::Spawn("Prefabs/Monster/Slime", monsterPos.Get());
        auto* monster = slime->GetComponent<MonsterBase>();
        EXPECT_FLOAT_EQ(monster->baseSpeed, 0.8f * c.factor);  // the Slime template walks 0.8
        Step();
        Vec3 start = slime->transform().position();
        Step(50);
        EXPECT_NEAR(slime->transform().position().y - start.y, 0.8f * c.factor, 1e-3);
        DestroyImmediate(*slime);
    }
}

// Each kind the waves name comes with its picture, its hit flash, its walk, its
// death puff and its death sound: a missing resource only logs, so it would
// otherwise show as a blank monster dying in silence.
TEST_F(WaveTest, EveryMonsterOfTheTableComesWithItsLookAndItsDeath) {
    Board(kQuietBoard);
    for (const auto& [id, row] : MonsterDataManager::Instance().dataDic) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(row.prefab);
        LogCapture log;
        GameObject* spawned = Templates::Spawn("Prefabs/Monster/" + *row.prefab, monsterPos.Get());
        ASSERT_NE(spawned, nullptr);
        auto* monster = spawned->GetComponent<MonsterBase>();
        ASSERT_NE(monster, nullptr);
        EXPECT_NE(spawned->GetComponent<SpriteRenderer>()->sprite, nullptr);
        EXPECT_NE(monster->deathClip, nullptr);
        EXPECT_TRUE(Engine::Current().templates().Has(monster->deathBurst)) << monster->deathBurst;
        for (const LogEntry& entry : log.Entries()) EXPECT_LT(entry.level, LogLevel::Warning) << entry.text;
        DestroyImmediate(*spawned);
    }
}

TEST_F(WaveTest, TheHomeBaseChargesTheRunUnlessTheGameIsOver) {
    Board(kQuietBoard);
    OpenBattle();
    model->SetHp(3);
    // A boss arrives with 3 hit points left and costs its 5.
    Ref<MonsterBase> boss = &Monster(3, 0, 1000, 2.0f, "BossTreant");
    Monster(0, 5, 1000);
    ASSERT_EQ(boss->hurtHp, 5);
    for (int i = 0; i < 100 && boss && !boss->IsDead(); ++i) Step();
    EXPECT_TRUE(!boss || boss->IsDead());
    EXPECT_EQ(model->Hp(), -2);
    EXPECT_TRUE(round->IsGameOver());
    EXPECT_EQ(Time::timeScale(), 0);

    // Game over: the next monster at the base costs nothing and stays.
    Time::SetTimeScale(1);
    MonsterBase& next = Monster(4, 0, 1000, 2.0f);
    Step(100);
    EXPECT_FALSE(next.IsDead());
    EXPECT_EQ(model->Hp(), -2);
    EXPECT_EQ(spawner->monsterList.size(), 2u);
}

TEST_F(WaveTest, EveryColumnOfAWideShallowBoardSeesMonsters) {
    Board({"r c 3 s r c 3", "c 3 s r c 3 s", "3 s r c 3 s r"});
    std::set<int> columns;
    for (int i = 0; i < 300; ++i) columns.insert(spawner->RandomPos());
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(WaveTest, ABossWaveEntersInTheMarkedColumnAndTheMarkerGoes) {
    Board(kQuietBoard);
    PlayLevel(1, 5);  // level 105: one boss
    spawner->BossShowPos();
    Ref<GameObject> marker = spawner->bossPosIns;
    ASSERT_TRUE(marker);
    int column = spawner->bossPosX();
    EXPECT_NEAR(marker->transform().position().x, board->CorrectPositon(column, 0).x, 1e-4);
    ASSERT_TRUE(round->StartBattleNow());
    ASSERT_EQ(spawner->monsterList.size(), 1u);  // placed before the towers opened, in the call
    GameObject& boss = *spawner->monsterList[0];
    EXPECT_NE(boss.GetComponent<MonsterBoss>(), nullptr);
    EXPECT_EQ(boss.transform().position(), board->CorrectPositon(column, spawner->monsterRow));
    Frames(1);
    EXPECT_FALSE(marker);
}

TEST_F(WaveTest, TheWaveEndsWithItsLastMonsterShotOrHomeAndARevivedWaveStopsComing) {
    Board(kQuietBoard);
    PlayLevel(1, 1);  // level 101: five slimes
    ASSERT_TRUE(round->StartBattleNow());
    Frames(60);
    ASSERT_EQ(spawner->monsterList.size(), 5u);
    EXPECT_FALSE(spawner->IsSpawning());
    std::vector<MonsterBase*> wave;
    for (auto& m : spawner->monsterList) wave.push_back(m->GetComponent<MonsterBase>());
    for (size_t i = 0; i + 1 < wave.size(); ++i) wave[i]->TakeDamage(1000);
    EXPECT_EQ(round->State(), GameState::GameRoundBattle);
    for (int i = 0; i < 1000 && round->State() == GameState::GameRoundBattle; ++i) Step();
    EXPECT_EQ(model->Hp(), 4);  // the last one reached the base
    EXPECT_EQ(model->Level(), 2);
    EXPECT_EQ(round->State(), GameState::PlayerRoundOperation);

    // A revive in the middle of a wave being placed ends it for good.
    ASSERT_TRUE(round->StartBattleNow());
    for (const auto& m : monsterPos->children()) Destroy(*m);
    spawner->ClearMonsterList();
    Frames(60);
    EXPECT_TRUE(spawner->monsterList.empty());
}

}  // namespace
}  // namespace bw::test
