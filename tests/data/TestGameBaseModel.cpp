/*
 * Pins down how the player profile component keeps its values in Prefs: which setters flush, when
 * their events fire relative to the write, and what a getter returns when nothing is stored. The
 * tests drive a GameBaseModel in a test world and read the same keys straight from Prefs, so key
 * names are part of what is checked. Order matters, because coins are stored before their event
 * and stamina after it, and because a layer value above zero is served from a cache in the
 * component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/GameBaseModel.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "platform/store/PrefsStore.h"

namespace bw::test {
namespace {

class ProfileTest : public StartupTest {
protected:
    // The StartupTest base is built before the members, so world() can already be used here; the
    // world holds the component and model only refers to it.
    ProfileTest() : model(world().Create("Profile").AddComponent<GameBaseModel>()) {}
    // Counts writes not yet flushed; zero right after a setter means that the setter flushed by
    // itself.
    size_t Pending() { return engine().prefs()->PendingCount(); }

    GameBaseModel& model;
};

TEST_F(ProfileTest, RegistersItselfAndASecondProfileRemovesItself) {
    EXPECT_EQ(GameBaseModel::Instance().Get(), &model);
    GameObject& other = world().Create("Other");
    other.AddComponent<GameBaseModel>();
    // The removal is checked after a frame has run, and it takes the whole object along with the
    // extra component.
    Frames(1);
    EXPECT_EQ(GameBaseModel::Instance().Get(), &model);
    EXPECT_EQ(world().Find("Other"), nullptr);
}

TEST_F(ProfileTest, CoinWritesFlushThenRaiseCoinEvent) {
    std::vector<int> seen;
    // The listener reads the store instead of an argument, so it records whether the new value was
    // already written when the event fired.
    Subscription sub = model.CoinEvent.Subscribe([&] { seen.push_back(Prefs::GetInt("PlayerCoin")); });
    model.SetCion(0);
    EXPECT_TRUE(Prefs::HasKey("PlayerCoin")) << "writing 0 creates the key";
    model.SetCion(-20);
    EXPECT_EQ(seen, (std::vector<int>{0, -20})) << "no clamping, the event sees the new value";
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(model.Cion(), -20);
}

TEST_F(ProfileTest, StrengthRaisesItsEventBeforeStoringAndStartsTheClockOnlyAtFour) {
    std::vector<std::pair<int, int>> seen;  // (event value, stored value at that moment)
    Subscription sub = GameBaseModel::ChangeStrEvent.Subscribe(
        [&](int v) { seen.emplace_back(v, Prefs::GetInt("Strength")); });
    model.SetStrength(9);
    EXPECT_EQ(model.Strength(), 9);
    EXPECT_FALSE(Prefs::HasKey("GetStrTime"));
    model.SetStrength(3);
    EXPECT_FALSE(Prefs::HasKey("GetStrTime")) << "3 leaves the clock alone";
    // Moves the clock so that a stamp taken at an earlier call could not equal Now() below.
    AdvanceClock(10);
    model.SetStrength(4);
    EXPECT_EQ(Prefs::GetString("GetStrTime"), std::to_string(Now().Ticks()));
    // The second number of each pair is the value before the change: 9 arrives while 0 is stored,
    // 3 while 9 is, 4 while 3 is. A listener must use its argument, since reading Prefs would give
    // it the old stamina.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{9, 0}, {3, 9}, {4, 3}}));
    EXPECT_EQ(Pending(), 0u) << "the clock is saved in the same flush as the stamina it belongs to";
}

TEST_F(ProfileTest, ItemsStoreAndFlush) {
    model.SetItemDestroyNum(2);
    model.SetItemChangeNum(-1);
    EXPECT_EQ(model.ItemDestroyNum(), 2);
    EXPECT_EQ(model.ItemChangeNum(), -1);
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(ProfileTest, LayerValuesAreCachedOnlyAboveZero) {
    EXPECT_EQ(model.CurrentLayerNum(), 0);
    // Writes past the component, so its cache is not told about the change.
    Prefs::SetInt("CurrentLayerNum", 2);
    EXPECT_EQ(model.CurrentLayerNum(), 2) << "0 is never trusted, so the store is read again";
    Prefs::SetInt("CurrentLayerNum", 3);
    EXPECT_EQ(model.CurrentLayerNum(), 2) << "a value above 0 stays cached";
    model.WriteCurrentLayerNum(4);
    EXPECT_EQ(model.CurrentLayerNum(), 4);
    EXPECT_EQ(Prefs::GetInt("CurrentLayerNum"), 4);
}

using LayerProgressTest = StartupTest;

// Uses the plain fixture because ProfileTest already has a registered profile, and a second one
// would remove itself.
TEST_F(LayerProgressTest, SetCurrentLayerNumUnlocksAtMostOneLayer) {
    struct Case {
        int maxLayers, unlocked, current, won, unlockedAfter;
        const char* logged;
    };
    // With 9 layers unlocked, winning 10 unlocks 10; winning 11 of 10 unlocks nothing more;
    // winning 2 with 3 unlocked changes nothing. With 1 unlocked, winning 5 raises it to 2 and not
    // to 5. In the last case 9 is past the maximum of 5, and the unlocked layer becomes the
    // current one, 3.
    const Case cases[] = {
        {10, 9, 1, 10, 10, "当前最高解锁关卡10"}, {10, 10, 1, 11, 10, "通关了"},    {10, 3, 1, 2, 3, nullptr},
        {5, 1, 1, 5, 2, "当前最高解锁关卡2"},     {5, 1, 3, 9, 3, "当前最大关卡3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        Prefs::SetInt("MaxLayerNum", c.maxLayers);
        Prefs::SetInt("CurrentMaxLayerNum", c.unlocked);
        Prefs::SetInt("CurrentLayerNum", c.current);
        GameObject& holder = world().Create("Profile");
        GameBaseModel& model = holder.AddComponent<GameBaseModel>();  // fresh caches
        std::vector<int> events;
        Subscription sub = GameBaseModel::ChangeCurLvEvent.Subscribe([&](int v) { events.push_back(v); });
        LogCapture log;
        model.SetCurrentLayerNum(c.won);
        EXPECT_EQ(Prefs::GetInt("CurrentMaxLayerNum"), c.unlockedAfter);
        // The event carries the stored current layer, so the first case reports 1 and not the 10
        // passed in.
        EXPECT_EQ(events, std::vector<int>{c.current});
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // The profile must be gone before the next case adds its own, or the new one would count
        // as a duplicate.
        DestroyImmediate(holder);
        Frames(1);
    }
}

TEST_F(ProfileTest, TimeMembersReadTheirDefaults) {
    EXPECT_EQ(model.RestartTime(), Now()) << "no marker reads as now";
    EXPECT_FALSE(model.IsRestartTime());
    EXPECT_EQ(model.GetStrengthTime(), std::to_string(Now().Ticks()));
    EXPECT_FALSE(Prefs::HasKey("GetStrTime")) << "reading does not store";
    int raised = 0;
    Subscription sub = GameBaseModel::CountDownEvent.Subscribe([&] { ++raised; });
    model.SetCountdown(17);
    EXPECT_EQ(model.Countdown(), 17);
    EXPECT_EQ(raised, 1);
    // A count of exactly one also shows that the getters called above left no write behind.
    EXPECT_EQ(Pending(), 1u) << "the countdown is not flushed";
}

TEST_F(ProfileTest, AnUnreadableRestartTimeIsRepairedAsNow) {
    Prefs::SetString("RestartTime", "yesterday-ish");
    LogCapture log;
    // Compared in whole seconds, so a fraction of a second that the stored text does not carry
    // cannot fail the test.
    EXPECT_EQ(model.RestartTime().Ticks() / LocalDateTime::kTicksPerSecond,
              Now().Ticks() / LocalDateTime::kTicksPerSecond);
    EXPECT_EQ(Prefs::GetString("RestartTime"), GameBaseModel::FormatRestartTime(Now()));
    EXPECT_TRUE(log.Contains("yesterday-ish"));
}

}  // namespace
}  // namespace bw::test
