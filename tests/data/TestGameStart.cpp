/*
 * Runs the start-up in a scene on temporary data and checks what it leaves behind: stored values,
 * the talent file, the manager host or an error screen. The tables are read first, then the
 * profile is filled in, so a bad table leaves the profile and the managers untouched. Relaunch
 * keeps the stores, which is how a test plays a second run after editing the values of the first.
 */
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "app/GameStart.h"
#include "data/GameBaseModel.h"
#include "data/LvDifDataManager.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataSaveManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "screens/StartupErrorScreen.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"

namespace bw::test {
namespace {

// Compared with the whole file, so key order, spacing and the final line break all count.
constexpr const char* kDefaultTalents =
    "{\"100\":{\"Id\":100,\"Lv\":0},\"200\":{\"Id\":200,\"Lv\":0},\"300\":{\"Id\":300,\"Lv\":0}}\n";

// Dereferences the search result directly, so the scene must have been built before the call.
GameStart& StartComponent(World& world) { return *world.FindObjectOfType<GameStart>(); }

TEST_F(StartupTest, FirstRunWritesTheDefaultsAndTheTalentFile) {
    Launch();
    EXPECT_TRUE(StartComponent(world()).Started());
    EXPECT_EQ(Prefs::GetInt("CurrentLayerNum"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentMaxLayerNum"), 1);
    EXPECT_EQ(Prefs::GetInt("Strength"), 5);
    EXPECT_EQ(Prefs::GetInt("MaxLayerNum"), 10);
    EXPECT_EQ(Prefs::GetString("RestartTime"), "2026-05-10 08:00:00");
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 1);
    // A key that was never written also reads as 0, so HasKey is what proves that the start-up
    // stored this one.
    EXPECT_TRUE(Prefs::HasKey("PlayerCoin"));
    EXPECT_EQ(Prefs::GetInt("PlayerCoin"), 0);
    EXPECT_EQ(Prefs::GetInt("ItemDestroyNum"), 0);
    EXPECT_EQ(Prefs::GetInt("ItemChangeNum"), 0);
    EXPECT_FALSE(Prefs::HasKey("Countdown"));
    // Everything the start-up wrote is on disk.
    EXPECT_EQ(engine().prefs()->PendingCount(), 0u);
    EXPECT_EQ(ReadDataFile("JsonData/SkillData.json"), kDefaultTalents);
}

TEST_F(StartupTest, SecondRunOnTheSameDayKeepsTheFirstRunValues) {
    Launch();
    // These values differ from the first-run defaults, so a start-up that wrote the defaults again
    // would be noticed. The clock moves on by one hour, which stays within the same day.
    Prefs::SetInt("Strength", 2);
    Prefs::SetInt("CurrentMaxLayerNum", 3);
    Prefs::SetInt("IsRestartTime", 0);
    Prefs::SetInt("MaxLayerNum", 99);
    AdvanceClock(3600);
    // Capturing begins after the first launch, whose own messages must not count here.
    LogCapture log;
    Relaunch();
    EXPECT_FALSE(log.Contains("初始化体力"));
    EXPECT_EQ(Prefs::GetInt("CurrentMaxLayerNum"), 3);
    EXPECT_EQ(Prefs::GetString("RestartTime"), "2026-05-10 08:00:00");
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 0);
    EXPECT_EQ(Prefs::GetInt("MaxLayerNum"), 10) << "recounted on every start";
}

TEST_F(StartupTest, MissingUnlockedLayerIsTreatedAsAFirstRun) {
    Launch();
    Prefs::SetInt("Strength", 1);
    Prefs::SetInt("CurrentLayerNum", 4);
    // This one missing key is enough to reset the others: layer 4 goes back to 1 and strength 1
    // goes back to 5.
    Prefs::DeleteKey("CurrentMaxLayerNum");
    Relaunch();
    EXPECT_EQ(Prefs::GetInt("CurrentLayerNum"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentMaxLayerNum"), 1);
    EXPECT_EQ(Prefs::GetInt("Strength"), 5);
}

TEST_F(StartupTest, StartUpPutsItsManagersOnOneHost) {
    Launch();
    GameObject* host = world().Find("SingletonHost");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(&SkillDataSaveManager::Instance().gameObject(), host);
    EXPECT_EQ(&UIManager::Instance().gameObject(), host);
    EXPECT_EQ(&ToastManager::Instance().gameObject(), host);
}

// Each broken table stops the start-up in its step and names itself on screen.
TEST_F(StartupTest, ABrokenTableShowsTheErrorScreenNamingIt) {
    struct Case {
        const char* file;
        const char* text;
        const char* shownPart;
    };
    // The Monster text is not JSON at all; the other three parse and must be refused for their
    // content.
    const Case cases[] = {
        {"Jsons/Bricks.json", "[{\"Id\": 5}]", "Jsons/Bricks"},
        {"Jsons/LvDif.json", "[{\"id\": \"101\"}]", "Jsons/LvDif"},
        {"Jsons/Monster.json", "{ not json", "Jsons/Monster"},
        {"Jsons/Skill.json", "{\"id\": 100}", "Jsons/Skill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new copy for each case, so that the table broken in the case before does not stop the
        // start-up first.
        UseAssetCopy();
        WriteAsset(c.file, c.text);
        LogCapture log;
        Relaunch();
        GameStart& start = StartComponent(world());
        EXPECT_FALSE(start.Started());
        EXPECT_EQ(start.FailedPart(), c.shownPart);
        auto* screen = world().FindObjectOfType<StartupErrorScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->gameObject().parent(), world().Find("Canvas/Pop"));
        EXPECT_NE(screen->message.find(c.shownPart), std::string::npos) << screen->message;
        EXPECT_TRUE(log.Contains(c.shownPart));
        // The later steps did not run.
        EXPECT_EQ(world().Find("SingletonHost"), nullptr);
    }
}

TEST_F(StartupTest, AMissingTableStopsTheStartUp) {
    std::filesystem::remove(UseAssetCopy() / "Jsons/Monster.json");
    Launch();
    EXPECT_EQ(StartComponent(world()).FailedPart(), "Jsons/Monster");
    // The 0 is what an unwritten key reads as; a completed first run would have stored 5.
    EXPECT_EQ(Prefs::GetInt("Strength"), 0) << "the profile step comes after the tables";
}

TEST_F(StartupTest, EmptyLevelTableCountsNoLayers) {
    UseAssetCopy();
    // An empty list is a valid table, unlike a missing or malformed one: the start-up completes
    // and counts 0 layers instead of the shipped 10.
    WriteAsset("Jsons/LvDif.json", "[]");
    Launch();
    EXPECT_TRUE(StartComponent(world()).Started());
    EXPECT_EQ(Prefs::GetInt("MaxLayerNum"), 0);
}

}  // namespace
}  // namespace bw::test
