/*
 * Drives the ad service against a steerable video SDK and checks when a reward is paid, when an ad
 * is refused and what the player or the log is told. A typical test plays a video, lets its
 * countdown run, closes it and drains the SDK's events; the reward then waits in a queue until a
 * frame runs it. The fixture has a first video loaded before the test body starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/os/LogCapture.h"
#include "services/Ads.h"
#include "services/ServicesFixture.h"

namespace bw {
namespace {

class AdsTest : public test::ServicesTest {
protected:
    AdsTest() {
        // The settings go in before InitializeAds, so the first load already uses them: no load
        // delay and a two-second countdown, which the default 2.5 seconds of Watch outlasts.
        Steer(R"({"video": {"loadSeconds": 0, "videoSeconds": 2}})");
        ads = &world().Create("Ads", world().Find("DontDestroy")).AddComponent<Ads>();
        ads->InitializeAds();
        Frames(2);
        video().DrainEvents();
    }

    // Plays a video for the stamina scenario to its end (or closes it after
    // `watched` seconds) and lets the next frame run the reward.
    void Watch(float watched = 2.5f) {
        Ads::PlayAd([this] { ++granted; }, Ads::Ids().staminaScenarioId);
        // A failed ASSERT returns from Watch only; the calling test goes on.
        ASSERT_NE(video().showing(), nullptr);
        Seconds(watched);
        video().Close();
        video().DrainEvents();
        Frames(1);
    }

    Ads* ads = nullptr;
    int granted = 0;
};

TEST_F(AdsTest, AVideoWatchedToTheEndRewardsOnceOnTheNextFrame) {
    LogCapture log;
    Ads::PlayAd([this] { ++granted; }, Ads::Ids().staminaScenarioId);
    ASSERT_NE(video().showing(), nullptr);
    EXPECT_EQ(video().showing()->info.scenario, "stamina0000001");
    EXPECT_NE(world().Find("SdkVideoOverlay/CloseBtn"), nullptr);
    Seconds(2.5f);
    video().Close();
    video().DrainEvents();
    EXPECT_EQ(granted, 0) << "never inside the SDK's event";
    Frames(3);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains("广告回调：staminaScenarioId"));
    EXPECT_EQ(world().Find("SdkVideoOverlay"), nullptr);
}

TEST_F(AdsTest, SkippedOrFailedVideosRewardNothingAndStartNoCoolDown) {
    Watch(1.0f);  // closed before the countdown ended
    EXPECT_EQ(granted, 0);
    Frames(1);
    // The failure holds for one video: the last Watch plays without another Steer.
    Steer(R"({"video": {"next": "fail"}})");
    LogCapture log;
    Ads::PlayAd([this] { ++granted; }, Ads::Ids().reviveScenarioId);
    video().DrainEvents();
    Frames(2);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains("the video could not be played"));
    EXPECT_FALSE(log.Contains("广告冷却中"));
    Frames(1);
    Watch();  // accepted at once
    EXPECT_EQ(granted, 1);
}

TEST_F(AdsTest, TheCoolDownCountsTheWholeSecondsLeft) {
    Watch();
    ASSERT_EQ(granted, 1);
    struct Case {
        float after;  // seconds since the reward
        const char* toast;
    };
    float waited = 0;
    // The toast rounds the time left up. With three seconds in all, 0.5 after the reward leaves
    // 2.5 and shows 3, 1.2 leaves 1.8 and shows 2, and 2.9 leaves 0.1 and shows 1.
    for (Case c : {Case{0.5f, "广告冷却中，请3秒后再试"}, Case{1.2f, "广告冷却中，请2秒后再试"},
                   Case{2.9f, "广告冷却中，请1秒后再试"}}) {
        // The cases count from the reward, so only the difference is run: 0.5, then 0.7, then 1.7
        // seconds.
        Seconds(c.after - waited);
        waited = c.after;
        Ads::PlayAd([this] { ++granted; }, Ads::Ids().staminaScenarioId);
        EXPECT_EQ(video().showing(), nullptr) << c.after;
        ASSERT_FALSE(Toasts().empty()) << c.after;
        EXPECT_EQ(Toasts().back(), c.toast) << c.after;
    }
    Seconds(3.05f - waited);
    Ads::PlayAd([this] { ++granted; }, Ads::Ids().staminaScenarioId);
    EXPECT_NE(video().showing(), nullptr);
}

TEST_F(AdsTest, WithoutAVideoLoadedOnlyTheLogSays) {
    // The video loaded by the fixture still plays in Watch; the load after it finds nothing. The
    // 3.1 seconds get past the cool-down, so the refusal comes from the missing video alone.
    Steer(R"({"video": {"next": "nofill"}})");
    Watch();
    Seconds(3.1f);
    LogCapture log;
    Ads::PlayAd([this] { ++granted; }, Ads::Ids().itemRewardScenarioId);
    EXPECT_TRUE(log.Contains("广告加载中, 请稍后再试"));
    EXPECT_EQ(video().showing(), nullptr);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(AdsTest, RepeatedStartsStillPayOneRewardPerVideo) {
    ads->InitializeAds();
    ads->InitializeAds();
    Frames(1);
    Watch();
    EXPECT_EQ(granted, 1);
    // One start from the fixture and two from the test.
    EXPECT_EQ(video().initializations(), 3);
}

TEST_F(AdsTest, QueuedRewardsRunInOneFrameOldestFirst) {
    std::vector<int> order;
    ads->DoCallback([&] { order.push_back(1); }, "first");
    ads->DoCallback([&] { order.push_back(2); }, "second");
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(AdsTest, AnEuropeanPlayerWithoutConsentIsAskedOnce) {
    // The dialog count is cumulative, hence the difference. EU comes last, so its dialog is there
    // for the check after the loop.
    for (const char* region : {"CN", "EU"}) {
        Steer((std::string(R"({"video": {"consent": "unknown", "region": ")") + region + "\"}}").c_str());
        int before = video().consentDialogsShown();
        ads->InitializeAds();
        Frames(2);
        EXPECT_EQ(video().consentDialogsShown() - before, std::string(region) == "EU" ? 1 : 0) << region;
    }
    EXPECT_NE(world().Find("SdkConsentDialog"), nullptr);
}

// The SDK's thread delivers rewards while the main loop runs frames and queues
// its own: nothing may be lost or run twice.
TEST_F(AdsTest, RewardsRacingTheMainLoopAreNeitherLostNorDoubled) {
    Steer(R"({"video": {"videoSeconds": 0, "loadSeconds": 0}})");
    constexpr int kVideos = 150;
    int own = 0;
    for (int i = 0; i < kVideos; ++i) {
        Seconds(Ads::kCoolDownSeconds + 0.05f);
        Ads::PlayAd([this] { ++granted; }, Ads::Ids().winBonusScenarioId);
        ASSERT_NE(video().showing(), nullptr) << i;
        video().Close();  // the events now race the frames below
        ads->DoCallback([&] { ++own; }, "own");
        // The bound turns a lost reward into a failed check instead of an endless loop.
        for (int frame = 0; frame < 10000 && granted < i + 1; ++frame) Frames(1);
        ASSERT_EQ(granted, i + 1) << "video " << i;
    }
    // Late events are drained and run before the totals, so a doubled reward would raise granted
    // above 150.
    video().DrainEvents();
    Frames(2);
    EXPECT_EQ(granted, kVideos);
    EXPECT_EQ(own, kVideos);
}

TEST_F(AdsTest, ASecondServiceRemovesItself) {
    world().Create("Ads2").AddComponent<Ads>();
    Frames(1);
    EXPECT_EQ(Ads::Instance(), ads);
    EXPECT_EQ(world().Find("Ads2"), nullptr);
}

TEST(AdsWithoutService, NothingPlaysAndTheLogSaysWhy) {
    LogCapture log;
    // Without the fixture there is no Ads component, so the callback must not run; FAIL would
    // report it.
    Ads::PlayAd([] { FAIL(); }, "scenario");
    EXPECT_TRUE(log.Contains("广告加载中, 请稍后再试"));
}

}  // namespace
}  // namespace bw
