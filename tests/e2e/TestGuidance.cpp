/*
 * Plays the first board without a window, through the driver and the bot's hands, and checks the
 * guidance drawn over it: the swipe hint and the banners for a wave and a cleared level. Each test
 * starts with a new data folder and a fixed seed, and goes on once the board is still and the turn
 * is the player's. Steps of unknown length are awaited with RunUntil, while the guide's own timers
 * are checked by running a set number of seconds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/BalanceBot.h"
#include "app/BotHands.h"
#include "app/BotMoves.h"
#include "app/Driver.h"
#include "board/EliminateManager.h"
#include "battle/MonsterCreateManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "screens/RoundBanner.h"
#include "screens/SwapGuide.h"
#include "support/TempDir.h"

namespace bw {
namespace {

// A fresh profile on the first board of layer 1, past the two guide pages.
class GuidanceTest : public ::testing::Test {
protected:
    // The comma expression starts the app before the driver is built on it. Opening the board
    // comes after both, and PlayersTurn may be asked only from then on, as it needs a round
    // controller.
    GuidanceTest() : app(Options()), driver((app.Start(), app)), hands(app, driver) {
        BalanceBot::OpenFirstBoard(app, driver, 1);
        EXPECT_TRUE(hands.RunUntil([&] { return PlayersTurn(); }, 600)) << "the opening cascade settles";
        app.RunFrames(2);
    }

    AppOptions Options() {
        AppOptions options;
        options.headless = true;
        options.dataDir = data.path();
        options.assets = BW_TEST_ASSETS;
        options.seed = 5;
        return options;
    }

    template <class T>
    T& Guide() {
        return *app.engine().world().Find("Canvas/Guide")->GetComponent<T>();
    }
    GameManager& Round() { return *FieldManager::Instance().roundController(); }
    // A busy board still counts as the game's move even in the player's turn, for instance while
    // bricks fall.
    bool PlayersTurn() {
        EliminateManager* board = Round().eliminateManager.Get();
        return Round().InPlayerTurn() && board && !board->IsBusy();
    }
    void Seconds(double s) { app.RunSeconds(s); }
    void Do(const nlohmann::json& command) { driver.HandleLine(command.dump()); }

    // Declared first because members are built in this order and Options reads its path to
    // construct app. It is also destroyed last, after the app that uses the folder.
    test::TempDir data;
    App app;
    Driver driver;
    BotHands hands;
};

TEST_F(GuidanceTest, TheFirstSwipeIsShownOnceThenIdleHandsGetAPulsingHint) {
    auto& guide = Guide<SwapGuide>();
    ASSERT_EQ(guide.showing(), SwapGuide::Showing::Pointer) << "the hand waits for the first swipe";
    ASSERT_TRUE(guide.hint());
    EXPECT_NE(FieldManager::Instance().lvObj->FindChild("GuideHand"), nullptr);
    BotMove shown{guide.hint()->a, guide.hint()->b};
    EXPECT_TRUE(BotMoves::RateSwap(BotMoves::Snapshot(*Round().eliminateManager), shown.a, shown.b).Merges())
        << "the hand shows a swipe that merges";

    // The two cells were copied out of the hint before this swipe, because the guide stops showing
    // it once the swipe is made.
    hands.Swipe(shown);
    ASSERT_TRUE(hands.RunUntil([&] { return PlayersTurn(); }, 600));
    EXPECT_EQ(Prefs::GetInt(SwapGuide::kFirstSwapKey), 1);
    EXPECT_EQ(guide.showing(), SwapGuide::Showing::Nothing) << "the first swipe was made";

    // Idle hands: nothing for five seconds, then the two bricks of a merging swap
    // pulse until the next touch.
    Seconds(SwapGuide::kIdleSeconds - 0.5);
    EXPECT_EQ(guide.showing(), SwapGuide::Showing::Nothing);
    // With five idle seconds, the first wait ends at 4.5 and shows nothing; this one reaches 5.2
    // and must find the pulse.
    Seconds(0.7);
    ASSERT_EQ(guide.showing(), SwapGuide::Showing::Pulse);
    // The hint must not pause or slow the game.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Do({{"cmd", "tap"}, {"x", 540}, {"y", 1850}});
    app.RunFrames(2);
    EXPECT_EQ(guide.showing(), SwapGuide::Showing::Nothing) << "a touch ends the hint";

    // The hand is once per profile: a new board of the same player has none.
    FieldManager::Instance().Restart();
    // A restart brings up both guide pages again, and they are closed in this order. The wait
    // before each click gives the page time to appear.
    for (const char* page : {"Canvas/Pop/GuidePop(Clone)/Close", "Canvas/Pop/DrawGuidePop(Clone)/Close"}) {
        Seconds(0.5);
        Do({{"cmd", "click"}, {"path", page}});
    }
    Seconds(1);
    EXPECT_EQ(guide.showing(), SwapGuide::Showing::Nothing);
}

TEST_F(GuidanceTest, TheWaveIsAnnouncedAndASurvivedLevelCelebratedWhileTheBattleGoesOn) {
    auto& banner = Guide<RoundBanner>();
    // Strong towers on the bottom row hold the first wave.
    for (int x : {0, 2, 4})
        Do({{"cmd", "board.change"}, {"x", x}, {"y", 5}, {"spriteType", "column"}, {"lv", 8}});
    // The towers have to stand before this command, since the wave sets out from here.
    Do({{"cmd", "battle.start"}});
    app.RunFrames(2);
    ASSERT_EQ(banner.showing(), RoundBanner::Kind::Wave);
    EXPECT_EQ(banner.title(), "怪物来袭！");
    EXPECT_EQ(banner.detail(), "× 5");  // the five slimes of level 1
    Seconds(0.5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(FieldManager::Instance().lvObj->GetComponentInChildren<MonsterCreateManager>()->monsterList.empty())
        << "the wave walks while it is announced";
    Do({{"cmd", "tap"}, {"x", 540}, {"y", 1850}});
    app.RunFrames(2);
    EXPECT_EQ(banner.showing(), RoundBanner::Kind::None) << "a tap skips it";

    // The limit is far above the 600 used elsewhere because a whole wave has to be fought first.
    ASSERT_TRUE(hands.RunUntil([&] { return banner.showing() == RoundBanner::Kind::Cleared; }, 60 * 60));
    EXPECT_EQ(banner.title(), "第1关 守住了！");
    EXPECT_EQ(banner.detail(), "× " + std::to_string(Round().fieldModel->Hp()));
    // The banner still names level 1 although the model has already moved on to level 2, so its
    // title cannot simply be read from the current level.
    EXPECT_EQ(Round().fieldModel->Level(), 2);
    Seconds(RoundBanner::kShowSeconds + 0.1);
    EXPECT_EQ(banner.showing(), RoundBanner::Kind::None) << "it goes by itself";
}

}  // namespace
}  // namespace bw
