/*
 * Plays runs on the full game scene and checks what the player sees: the HUD, the item, revive,
 * win and lose pops, and the saved values behind them. A test starts a run, pushes the round into
 * a state through its model or through taps, lets frames or seconds pass, and then finds objects
 * again by their scene path. The round, the profile and the preferences are shared state, so
 * amounts such as coins or stamina are read before the action and compared with what they become.
 * Order matters: a pop needs time to open before it is tapped, and values of a pop are read before
 * it has closed.
 */
#include <gtest/gtest.h>

#include "data/GameBaseModel.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/os/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/GameSceneFixture.h"
#include "screens/HudPanel.h"
#include "screens/ItemPop.h"
#include "screens/LoseAdsPop.h"
#include "screens/LosePop.h"
#include "screens/PopMotion.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"
#include "screens/WinPop.h"

namespace bw::test {
namespace {

// Instances carry the template's name plus "(Clone)", so the paths used for lookups have to
// include that suffix.
constexpr const char* kHud = "Canvas/Hud/HudPanel(Clone)";

class RunScreensTest : public GameSceneTest {
protected:
    // Looks the panel up on each call instead of keeping a reference, so it still finds the right
    // one after a restart. Nothing checks for null: a run must have been started first.
    HudPanel& Hud() { return *world().Find(kHud)->GetComponent<HudPanel>(); }
    GameBaseModel& Profile() { return *GameBaseModel::Instance(); }
    std::string TextAt(const std::string& path) { return world().Find(path)->GetComponent<Text>()->text; }
    // Lets pops open or close.
    void Settle() { Seconds(0.4f); }
};

TEST_F(RunScreensTest, TheHudFollowsStepsHitPointsAndLevel) {
    GameManager& round = StartRun(2);
    Frames(1);
    EXPECT_EQ(Hud().hpIconCount(), 5);
    EXPECT_EQ(TextAt(std::string(kHud) + "/ProgressGroup/Text"), "第1关");
    // The step text is checked without a frame in between, so it has to be updated inside the
    // setter.
    round.SetStepNum(3);
    EXPECT_EQ(TextAt(std::string(kHud) + "/StepGroup/StepNum"), "3");

    struct Step {
        int change;
        int icons;
    };
    // The icons follow the changes, not the value: below zero none is left,
    // and a later gain adds icons for the gain alone.
    for (Step s : {Step{-1, 4}, Step{-5, 0}, Step{2, 2}}) {
        // Starting from 5, the changes take the hit points to 4, -1 and 1, while the icons go to
        // 4, 0 and 2. The last pair shows that the two are allowed to differ.
        round.fieldModel->HpChange(s.change);
        EXPECT_EQ(Hud().hpIconCount(), s.icons) << s.change;
    }
    round.fieldModel->SetLevel(4);
    Frames(1);
    EXPECT_EQ(TextAt(std::string(kHud) + "/ProgressGroup/Text"), "第4关");
    Transform& point = world().Find(std::string(kHud) + "/ProgressGroup/Point")->transform();
    // Index 3 is the fourth slot, counted from zero, and matches level 4.
    Transform& slot = *world()
                           .Find(std::string(kHud) + "/ProgressGroup/Scroll View/Viewport/Content")
                           ->children()[3]
                           ->transformAs<Transform>();
    EXPECT_NEAR(point.position().x, slot.position().x, 0.5f);
    // The marker hangs 70 units under its slot; half a unit of tolerance absorbs layout rounding.
    EXPECT_NEAR(point.position().y, slot.position().y - 70, 0.5f);
}

TEST_F(RunScreensTest, TheBossBarFollowsHitsAndHidesBelowATenth) {
    StartRun(2);
    Frames(1);
    EventFloat bossHit;
    // Hands the bar its full value and the event to listen to. From here on the test reaches the
    // bar through the event alone.
    Hud().BossHpShow(50, bossHit);
    GameObject& bar = *world().Find(std::string(kHud) + "/BossBloodGroup");
    Slider& slider = *bar.FindChild("Slider")->GetComponent<Slider>();
    EXPECT_TRUE(bar.activeSelf());
    for (auto [damage, shown] : {std::pair{20.0f, 30.0f}, {20.0f, 10.0f}}) {
        // Each hit is subtracted from what is left: 50 - 20 = 30, then 30 - 20 = 10.
        bossHit.Invoke(damage);
        EXPECT_FLOAT_EQ(slider.value(), shown);
        EXPECT_TRUE(bar.activeSelf());
    }
    // 10 - 9.95 leaves 0.05, which is not zero but already hides the bar.
    bossHit.Invoke(9.95f);
    EXPECT_FALSE(bar.activeSelf()) << "0.05 left is below a tenth";
    // A bar still subscribed would drop to 0.05 - 5 = -4.95, so an unchanged value proves that
    // hiding also ended the subscription.
    bossHit.Invoke(5);
    EXPECT_NEAR(Hud().bossCurrentHp(), 0.05f, 1e-4f) << "no longer listening";
}

TEST_F(RunScreensTest, ItemsAreEarnedByVideoUsedAndLimitedPerRun) {
    GameManager& round = StartRun(2);
    Frames(1);
    // With none in stock the button must offer the video. The refresh is called by hand after the
    // stock is set.
    Profile().SetItemDestroyNum(0);
    Hud().ItemBtnState();
    EXPECT_TRUE(Shows(std::string(kHud) + "/DestroyBtn/Ads"));

    Tap(std::string(kHud) + "/DestroyBtn");
    Settle();
    ItemPop& offer = *Pop("ItemPop")->GetComponent<ItemPop>();
    EXPECT_TRUE(offer.rewardBtn->gameObject().activeSelf());
    EXPECT_FALSE(offer.useBtn->gameObject().activeSelf());
    offer.GetReward(ItemModel::kDestroy);
    offer.GetReward(ItemModel::kDestroy);  // a second success of the same video
    EXPECT_EQ(Profile().ItemDestroyNum(), 1);
    EXPECT_EQ(Hud().item1->UseTime, 0) << "earning is not using";
    EXPECT_TRUE(Shows(std::string(kHud) + "/DestroyBtn/Have"));
    Settle();
    // Earning closes the offer by itself; no tap on a close button is needed.
    EXPECT_EQ(Pop("ItemPop"), nullptr);

    Tap(std::string(kHud) + "/DestroyBtn");
    Settle();
    std::string use = Pop("ItemPop")->Path() + "/UseBtn";
    // The position is taken once, before the first press, because the pop starts closing after the
    // first tap and the second tap must land on the same spot.
    Vec2 at = CentreOf(use);
    Press(at);
    Release(at);
    Press(at);
    Release(at);  // a double tap spends one item
    EXPECT_EQ(Profile().ItemDestroyNum(), 0);
    EXPECT_TRUE(round.isItemDestroyUse);
    EXPECT_EQ(Hud().item1->UseTime, 1);
    // Using one item locks both item buttons, not just the one that was tapped.
    EXPECT_FALSE(world().Find(std::string(kHud) + "/DestroyBtn")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(world().Find(std::string(kHud) + "/ChangeBtn")->GetComponent<Button>()->interactable);
    EXPECT_EQ(TextAt(ToastManager::Instance().itemUseToast->Path() + "/Text"), "选择一个方块删除");
    Settle();

    // Opens the pop directly for an item whose stock is now 0, so that the refusal inside Use
    // itself is what gets tested.
    ItemPop& empty = *UIManager::Instance().InsItemPop<ItemPop>(Hud().item1);
    LogCapture log;
    empty.Use(ItemModel::kDestroy);
    // New screens become the last child of their layer, so the refusal toast is expected at the
    // back of the list.
    EXPECT_TRUE(world().Find("Canvas/Pop")->children().back()->name() == "Toast(Clone)");
    EXPECT_FALSE(empty.GetComponent<PopMotion>()->closing()) << "refused: the pop stays";
    PopMotion::CloseScreen(empty);

    // Puts the counter at the limit without playing three uses; the HUD must then refuse to open
    // the pop.
    Hud().item1->UseTime = HudPanel::kUsesPerRun;
    Hud().ShowItemPop(Hud().item1);
    EXPECT_EQ(OpenPops("ItemPop"), 0);
    FieldManager::Instance().Restart();
    Frames(2);
    EXPECT_EQ(Hud().item1->UseTime, 0) << "a restart is a new run";
}

TEST_F(RunScreensTest, TheReviveIsOfferedOncePerRunThenTheLosePop) {
    GameManager& round = StartRun(2);
    // The battle state comes first, so the damage lands in the phase in which the run can be lost.
    round.Enter(GameState::GameRoundBattle);
    // 5 - 6 = -1, below zero, which ends the run and stops game time.
    round.HpChange(-6);
    EXPECT_EQ(Time::timeScale(), 0);
    // Time scale is 0 here, yet the pop still opens because pops move in real time.
    Settle();
    ASSERT_EQ(OpenPops("LoseAdsPop"), 1);
    EXPECT_EQ(Prefs::GetInt("GameProgress"), 0);
    LoseAdsPop& offer = *Pop("LoseAdsPop")->GetComponent<LoseAdsPop>();
    offer.AdsReward();
    offer.AdsReward();  // the success raised twice revives once
    // Both calls together bring the hit points from -1 to 4, no further.
    EXPECT_EQ(round.fieldModel->Hp(), 4);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(round.isAdsReward);
    Frames(1);
    EXPECT_EQ(OpenPops("LoseAdsPop"), 0);

    // The round has to get back to the player's turn before a new battle can be entered.
    ASSERT_TRUE(WaitForPlayer(round));
    round.Enter(GameState::GameRoundBattle);
    // 4 - 9 = -5 loses the run again. With the revive already used, the lose pop comes straight
    // away.
    round.HpChange(-9);
    Settle();
    EXPECT_EQ(OpenPops("LoseAdsPop"), 0);
    EXPECT_EQ(OpenPops("LosePop"), 1);
}

TEST_F(RunScreensTest, ARevivePaidAfterTheOfferWasDeclinedDoesNothing) {
    GameManager& round = StartRun(2);
    round.Enter(GameState::GameRoundBattle);
    round.HpChange(-6);
    Settle();
    LoseAdsPop& offer = *Pop("LoseAdsPop")->GetComponent<LoseAdsPop>();
    Tap(offer.gameObject().Path() + "/Return");
    // Called before time passes, while the declined pop still exists and is only closing; after
    // Settle the reference would dangle.
    offer.AdsReward();  // the video's success arrives late
    EXPECT_EQ(round.fieldModel->Hp(), -1);
    Settle();
    EXPECT_EQ(OpenPops("LosePop"), 1);
}

TEST_F(RunScreensTest, TheWinPopPaysTheRewardAndTheVideoPaysItOnceMore) {
    // The highest open layer equals the one being played, so the win must raise it from 2 to 3.
    Profile().SetCurrentMaxLayerNum(2);
    GameManager& round = StartRun(2);
    Prefs::SetInt("GameProgress", 1);
    int coins = Profile().Cion();
    // Standing on the last level when the battle ends is what turns the end of this battle into a
    // win.
    round.fieldModel->SetLevel(round.fieldModel->maxLv);
    round.Enter(GameState::GameRoundBattleEnd);
    UIManager::Instance().LoadPop("WinPop");  // asked for twice: shown and paid once
    Settle();
    ASSERT_EQ(OpenPops("WinPop"), 1);
    WinPop& win = *Pop("WinPop")->GetComponent<WinPop>();
    EXPECT_GT(win.goldNum(), 0);
    EXPECT_EQ(Profile().Cion(), coins + win.goldNum());
    EXPECT_EQ(TextAt(win.gameObject().Path() + "/GoldGroup/Text"),
              "获得金币：" + std::to_string(win.goldNum()));
    EXPECT_EQ(Prefs::GetInt("GameProgress"), 0);
    EXPECT_EQ(Profile().CurrentMaxLayerNum(), 3) << "the next layer opens";
    win.Reward();
    win.Reward();
    // One share came with the win and one with the video. The second Reward call adds nothing,
    // otherwise three shares would show. The check stands before Settle because the pop is
    // destroyed there.
    EXPECT_EQ(Profile().Cion(), coins + 2 * win.goldNum());
    Settle();
    EXPECT_EQ(OpenPops("WinPop"), 0);
    EXPECT_TRUE(Shows("Canvas/Dlg/FirstLvSelectDlg(Clone)")) << "back to layer selection";
}

TEST_F(RunScreensTest, GivingUpPaysTheLoseRewardAndFreezesTheBattle) {
    GameManager& round = StartRun(2);
    round.fieldModel->SetLevel(3);
    int coins = Profile().Cion();
    Tap(std::string(kHud) + "/ReturnBtn");
    Settle();
    ASSERT_EQ(OpenPops("LosePop"), 1);
    EXPECT_EQ(Profile().Cion(), coins + Pop("LosePop")->GetComponent<LosePop>()->goldNum());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(round.isGameOver) << "the home base lets no monster in behind the lose pop";

    // Read after giving up and before the restart, so the difference is the price of the restart
    // alone.
    int stamina = Profile().Strength();
    Tap(Pop("LosePop")->Path() + "/Restart");
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
    // Fetched again from the field manager because the restart begins a new run; the earlier
    // reference belongs to the old one.
    GameManager& again = *FieldManager::Instance().roundController();
    EXPECT_EQ(again.fieldModel->Level(), 3) << "the run goes on from the level reached";
    EXPECT_EQ(again.fieldModel->Hp(), 5);
    EXPECT_EQ(Profile().Strength(), stamina - 1);
}

}  // namespace
}  // namespace bw::test
