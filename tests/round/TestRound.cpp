/*
 * Plays rounds on the game's level templates and tables and checks what loading, surviving a
 * battle, defeat, revival and restart do to the level, hit points, steps and scene. The fixture
 * adds the scene objects a round needs and two counting doubles, then loads a level through
 * FieldManager. Tests run frames until the board is idle, end battles by skipping them, and read
 * the outcome from the shared FieldModel, the counters, the log or the time scale. The singletons
 * are reset before and after a test, so one run does not reach into the next.
 */
#include <gtest/gtest.h>

#include "battle/MonsterCreateManager.h"
#include "board/BoardFixture.h"
#include "data/LvDifDataManager.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "battle/BattleWave.h"
#include "round/FieldManager.h"
#include "round/RoundDebug.h"
#include "round/RoundProgress.h"

namespace bw::test {
namespace {

// Test doubles for the parts the round calls: spawner and saved progress.
class FakeWave : public Component, public BattleWave {
public:
    // Counts without spawning, so no monster comes from this double and a test has to end the
    // battle itself.
    void CreateMonster() override { ++waves; }
    void BossShowPos() override { ++bossMarkers; }
    void ClearMonsterList() override { ++clears; }
    int waves = 0, bossMarkers = 0, clears = 0;
};

class FakeProgress : public Component, public RoundProgress {
public:
    // Notes the level at the moment of the save, which shows whether the save came before or after
    // the level was raised.
    void Save(GameManager& manager) override { savedLevels.push_back(manager.fieldModel->Level()); }
    void Load(GameManager&) override { ++loads; }
    std::vector<int> savedLevels;
    int loads = 0;
};

// Runs through the level field on the shipped level templates and tables.
class RoundTest : public BoardTest {
protected:
    // The reset comes before the tables load, since a later one would drop the instances that hold
    // them. Field and Canvas must already stand in the world, because the new objects are hung
    // below them.
    RoundTest() {
        SingletonRegistry::ResetAll();
        OpenStores();
        LvDifDataManager::Instance().LoadJson();
        SkillDataManager::Instance().LoadJson();
        GameObject& field = *world().Find("Field");
        world().Create("LvPos", &field);
        world().Create("Dlg", world().Find("Canvas"));
        world().Create("Hud", world().Find("Canvas"));
        GameObject& helpers = world().Create("Helpers");
        wave = &helpers.AddComponent<FakeWave>();
        progress = &helpers.AddComponent<FakeProgress>();
    }
    // Runs ahead of the base destructors, so the singletons go while the fixture's engine still
    // exists.
    ~RoundTest() override { SingletonRegistry::ResetAll(); }

    // Loads a layer at the given level and returns its round controller. The model stays shared
    // with run, so its values can be read after the level object is gone. A missing controller
    // throws, because ASSERT macros work only in functions that return void.
    GameManager& Start(int layer, int level = 1) {
        run = std::make_shared<FieldModel>(layer, level);
        FieldManager::Instance().LoadLevel(run);
        // The round's own cases send and end the waves themselves, on the fake.
        if (GameObject* level = FieldManager::Instance().lvObj.Get())
            if (auto* spawner = level->GetComponentInChildren<MonsterCreateManager>())
                DestroyImmediate(*spawner);
        GameManager* played = FieldManager::Instance().roundController();
        if (!played) throw std::runtime_error("no round controller");
        return *played;
    }
    // Runs until the played board waits for the player (the start's cascades done).
    bool WaitForPlayer(GameManager& played, float seconds = 30) {
        // Time is counted as kStep per frame run, not by the wall clock, so a board that does not
        // settle ends in false instead of a hang.
        for (float t = 0; t < seconds; t += kStep) {
            Frames(1);
            // Both tests are needed: the state may already be the player's while the board is
            // still clearing.
            if (played.State() == GameState::PlayerRoundOperation && !played.eliminateManager->IsBusy())
                return true;
        }
        return false;
    }
    // The wave of the present battle is over.
    void EndBattle(GameManager& played) { played.SkipBattle(); }

    std::shared_ptr<FieldModel> run;
    Ref<FakeWave> wave;
    Ref<FakeProgress> progress;
};

TEST_F(RoundTest, LoadingALayerPlacesItsTemplateAndStartsFiveStepsOnAFullBoard) {
    struct Case {
        int layer;
        const char* name;
        int levels;
        int rows;
    };
    for (Case c : {Case{1, "Level101(Clone)", 5, 6}, Case{2, "Level201(Clone)", 6, 7}}) {
        SCOPED_TRACE(c.layer);
        GameManager& played = Start(c.layer);
        // These values are read before the test runs a frame, so loading itself has to set them.
        EXPECT_EQ(played.StepNum(), 5);
        EXPECT_EQ(FieldManager::Instance().lvObj->name(), c.name);
        EXPECT_EQ(run->maxLv, c.levels);
        EXPECT_EQ(run->Hp(), 5);
        ASSERT_TRUE(WaitForPlayer(played));  // runs the layout made are rewarded like any other
        EXPECT_EQ(played.eliminateManager->yRow, c.rows);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < c.rows; ++y) EXPECT_NE(played.eliminateManager->BrickAt(x, y), nullptr);
        // The level has to go before the next case loads its own under the same parent.
        DestroyImmediate(*FieldManager::Instance().lvObj);
    }
    // The number in the name is layer * 100 + 1, as in Level101 and Level201 above; layer 10 gives
    // 1001.
    EXPECT_EQ(FieldManager::LevelTemplatePath(10), "Prefabs/Level/Level1001");
}

TEST_F(RoundTest, SavedProgressOnRecordDoesNotHoldBackANewRun) {
    Prefs::SetInt("GameProgress", 1);
    GameManager& played = Start(2);
    EXPECT_TRUE(WaitForPlayer(played));
    EXPECT_EQ(Prefs::GetInt("GameProgress"), 1);  // the old record stays until a save replaces it
}

TEST_F(RoundTest, TheResumeFlowRestoresBeforeTheRoundStarts) {
    Prefs::SetInt("GameProgress", 1);
    auto resumed = std::make_shared<FieldModel>(2, 1);
    FieldManager::Instance().ResumeLevel(resumed);
    // The double restores nothing and just counts, so this shows that resuming asks for the saved
    // state once and the round still starts.
    EXPECT_EQ(progress->loads, 1);
    EXPECT_TRUE(WaitForPlayer(*FieldManager::Instance().roundController()));
}

TEST_F(RoundTest, ASurvivedBattleStartsTheNextLevelOnTheSameBoard) {
    GameManager& played = Start(2);
    ASSERT_TRUE(WaitForPlayer(played));
    // Pointers are compared, not kinds, so the next level must keep the very same bricks in the
    // same cells.
    std::vector<Brick*> before = std::vector<Brick*>();
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) before.push_back(played.eliminateManager->BrickAt(x, y));
    played.StartBattleNow();
    EXPECT_EQ(wave->waves, 1);
    EndBattle(played);
    EXPECT_EQ(run->Level(), 2);
    EXPECT_EQ(played.StepNum(), 5);
    EXPECT_EQ(played.State(), GameState::PlayerRoundOperation);
    // One entry with the value 2: the run was saved once, and after the level had risen from 1.
    EXPECT_EQ(progress->savedLevels, std::vector<int>{2});
    std::vector<Brick*> after;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) after.push_back(played.eliminateManager->BrickAt(x, y));
    EXPECT_EQ(after, before);
}

TEST_F(RoundTest, TheDebugStartReplacesTheLevelBeingPlayed) {
    RoundDebug::StartLayer(2);
    FieldManager::Instance().roundController()->HpChange(-5);  // a defeat pauses the game
    // Starts from a paused game: the hit points fell from 5 to 0. The new start must set the time
    // scale back to 1 and leave a single level under LvPos.
    RoundDebug::StartLayer(3);
    GameObject& lvPos = *world().Find("Field/LvPos");
    ASSERT_EQ(lvPos.children().size(), 1u);
    EXPECT_EQ(lvPos.children().front()->name(), "Level301(Clone)");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(WaitForPlayer(*FieldManager::Instance().roundController()));
}

TEST_F(RoundTest, TheLevelDressesTheFieldAndTilesEveryCellOfTheBoardShape) {
    // tiles is the number of children in the tray, one for a cell of the board: layer 1 has 7
    // columns of 6 rows, which makes 42.
    struct Case {
        int layer;
        const char* scenery;
        size_t tiles;
    };
    for (Case c : {Case{1, "Art/Field/Meadow", 42}, Case{5, "Art/Field/Volcano", 45},
                   Case{10, "Art/Field/Castle", 45}}) {
        SCOPED_TRACE(c.layer);
        Start(c.layer);
        auto* renderer = world().Find("Field/Bg2")->GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sprite, nullptr);
        EXPECT_EQ(renderer->sprite->path(), c.scenery);
        EXPECT_EQ(FieldManager::Instance().lvObj->FindChild("BoardTray")->children().size(), c.tiles);
        DestroyImmediate(*FieldManager::Instance().lvObj);
    }
}

TEST_F(RoundTest, TheBossMarkerShowsWhenABossLevelBeginsNotAtGameStart) {
    GameManager& played = Start(2);  // level 4 of layer 2 is a boss level
    EXPECT_EQ(wave->bossMarkers, 0);
    // Two battles lead from level 1 to level 3, still without a marker; the third enters level 4.
    EndBattle(played);
    EndBattle(played);
    EXPECT_EQ(wave->bossMarkers, 0);
    EndBattle(played);
    EXPECT_EQ(run->Level(), 4);
    EXPECT_EQ(wave->bossMarkers, 1);
}

TEST_F(RoundTest, TheLastLevelWonOpensTheWinPopAndNoFurtherLevel) {
    GameManager& played = Start(1, 5);
    LogCapture log;
    EndBattle(played);
    EXPECT_EQ(run->Level(), 5);
    // The pop is recognised by its name in the log, not by an object on the canvas.
    EXPECT_TRUE(log.Contains("WinPop"));
    FieldManager::Instance().Restart();
    EXPECT_EQ(run->maxLv, 5);
}

TEST_F(RoundTest, DefeatPausesAndOffersTheRevivalOnlyOnce) {
    GameManager& played = Start(2);
    LogCapture log;
    played.HpChange(-7);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(played.IsGameOver());
    EXPECT_TRUE(log.Contains("LoseAdsPop"));
    FieldManager::Instance().Revive();
    EXPECT_EQ(run->Hp(), 3);  // -2 + the starting 5
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(wave->clears, 1);
    EXPECT_EQ(run->Level(), 2);  // an ordinary level counts as survived
    // The first defeat left "LoseAdsPop" in the log, which would fail the last check. The second
    // defeat takes 3 - 9 = -6 hit points.
    log.Clear();
    played.HpChange(-9);
    EXPECT_TRUE(log.Contains("LosePop"));
    EXPECT_FALSE(log.Contains("LoseAdsPop"));
}

TEST_F(RoundTest, ReviveOnABossLevelReplaysIt) {
    GameManager& played = Start(2, 4);
    played.HpChange(-5);
    FieldManager::Instance().Revive();
    EXPECT_EQ(run->Level(), 4);
    EXPECT_EQ(played.StepNum(), 5);
    // The count covers both the start on level 4 and the replay after the revival, so just one of
    // the two shows the marker.
    EXPECT_EQ(wave->bossMarkers, 1);
}

TEST_F(RoundTest, RestartKeepsTheLevelAndRefillsHitPointsOnANewBoard) {
    Start(2, 3);
    run->SetHp(1);
    // A Ref turns empty once its object is destroyed, which proves that the old board is gone and
    // not merely replaced in lvObj.
    Ref<GameObject> old = FieldManager::Instance().lvObj;
    FieldManager::Instance().Restart();
    EXPECT_FALSE(old);
    EXPECT_EQ(run->Level(), 3);
    EXPECT_EQ(run->Hp(), 5);
    EXPECT_EQ(run->maxLv, 6);
    EXPECT_EQ(FieldManager::Instance().roundController()->StepNum(), 5);
}

// The talent is stored before Start, because the starting hit points are settled while the level
// loads: 5 + 1 = 6.
TEST_F(RoundTest, TheHitPointTalentRaisesTheStartingHitPoints) {
    (*SkillDataContainer::Instance().DataSavesDic())["100"] = SkillDataSave{100, 1};
    Start(2);
    EXPECT_EQ(run->Hp(), 6);  // row 101 gives 1
}

TEST_F(RoundTest, StepsRaiseTheirEventAlsoForAnUnchangedValue) {
    GameManager& played = Start(2);
    std::vector<int> shown;
    Subscription s = played.stepAction.Subscribe([&](int v) { shown.push_back(v); });
    played.SetStepNum(played.StepNum());
    // Exactly one entry: subscribing does not deliver the present value, while setting 5 over 5
    // does.
    EXPECT_EQ(shown, std::vector<int>{5});
}

}  // namespace
}  // namespace bw::test
