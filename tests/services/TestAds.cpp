#include <gtest/gtest.h>

#include "app/StartupScene.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "services/Ads.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

class AdsTest : public test::EngineTest {
protected:
    AdsTest() {
        SingletonRegistry::ResetAll();
        BuildStartupScene(world());
    }
    ~AdsTest() override { SingletonRegistry::ResetAll(); }
};

TEST_F(AdsTest, WithoutAServiceOrAVideoNothingPlaysAndTheLogSaysWhy) {
    LogCapture log;
    int granted = 0;
    Ads::PlayAd([&] { ++granted; }, "scenario");
    Frames(2);
    EXPECT_TRUE(log.Contains("广告加载中, 请稍后再试"));
    EXPECT_EQ(granted, 0);
}

TEST_F(AdsTest, ASecondServiceRemovesItself) {
    Ads& first = world().Create("Ads", world().Find("DontDestroy")).AddComponent<Ads>();
    Ads& second = world().Create("Ads2").AddComponent<Ads>();
    Frames(1);
    EXPECT_EQ(Ads::Instance(), &first);
    (void)second;
    EXPECT_EQ(world().Find("Ads2"), nullptr);
}

}  // namespace
}  // namespace bw
