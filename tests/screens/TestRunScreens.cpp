/*
 * Plays runs of the game in its real scene and checks the screens laid over them: the panel, the
 * item pops, the revive offer and the win and lose pops. Every test gets its round from
 * StartRun(2), then changes the model or taps an object by its path, lets frames or seconds pass,
 * and reads back texts, active flags and stored numbers. The profile, the saved progress and the
 * managers are shared singletons, so a test sets the values it relies on or compares with one read
 * beforehand. A pop needs Settle after it is opened or closed before it is tapped or counted as
 * gone.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "board/Brick.h"

#include "data/GameBaseModel.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Camera.h"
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

constexpr const char* kHud = "Canvas/Hud/HudPanel(Clone)";

class RunScreensTest : public GameSceneTest {
protected:
    // Looked up again on each call, so a test that restarts the run gets the panel of the new one.
    // The panel must exist: the result is dereferenced unchecked.
    HudPanel& Hud() { return *world().Find(kHud)->GetComponent<HudPanel>(); }
    GameBaseModel& Profile() { return *GameBaseModel::Instance(); }
    // The path must lead to an object with a Text. Neither lookup is checked, so a wrong path
    // crashes instead of failing an expectation.
    std::string TextAt(const std::string& path) { return world().Find(path)->GetComponent<Text>()->text; }
    // Lets pops open or close.
    void Settle() { Seconds(0.4f); }
};

TEST_F(RunScreensTest, TheHudFollowsStepsHitPointsAndLevel) {
    GameManager& round = StartRun(2);
    Frames(1);
    EXPECT_EQ(Hud().hpIconCount(), 5);
    EXPECT_EQ(TextAt(std::string(kHud) + "/ProgressGroup/Text"), "第1关");
    round.SetStepNum(3);
    EXPECT_EQ(TextAt(std::string(kHud) + "/StepGroup/StepNum"), "3");

    struct Step {
        int change;
        int icons;
    };
    // The icons follow the changes, not the value: below zero none is left,
    // and a later gain adds icons for the gain alone, never more than the 11 hit points
    // a run can have (5 and the hit-point talent's best row, +6).
    for (Step s : {Step{-1, 4}, Step{-5, 0}, Step{2, 2}, Step{1'000'000, 11}}) {
        // From 5 points, -1 leaves 4 icons. -5 would leave -1 point and shows 0 icons. +2 then
        // shows 2 icons although the plain sum is 1 point, and the million is cut at 11.
        round.fieldModel->HpChange(s.change);
        EXPECT_EQ(Hud().hpIconCount(), s.icons) << s.change;
    }
    round.fieldModel->SetLevel(4);
    Frames(1);
    EXPECT_EQ(TextAt(std::string(kHud) + "/ProgressGroup/Text"), "第4关");
    Transform& point = world().Find(std::string(kHud) + "/ProgressGroup/Point")->transform();
    // Slots count from zero, so level 4 is child 3. The marker sits 70 below that slot, with half
    // a pixel allowed for rounding.
    Transform& slot = *world()
                           .Find(std::string(kHud) + "/ProgressGroup/Scroll View/Viewport/Content")
                           ->children()[3]
                           ->transformAs<Transform>();
    EXPECT_NEAR(point.position().x, slot.position().x, 0.5f);
    EXPECT_NEAR(point.position().y, slot.position().y - 70, 0.5f);
}

// On a 1080 x 1920 screen with no safe inset the 7 board columns fill the width exactly:
// one cell is 1080 / 7 pixels wide.
TEST_F(RunScreensTest, TheBoardFillsThePhonesWidthCellForCell) {
    GameManager& round = StartRun(2);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The size is half the visible height in world units. With cells one unit wide, 7 columns
    // across 1080 pixels make the height 7 * 1920 / 1080 = 12.4444, and half of that is 6.2222.
    EXPECT_NEAR(camera->orthographicSize, 6.2222f, 1e-4f);
    EliminateManager& board = *round.eliminateManager;
    float left = camera->WorldToScreenPoint(board.BrickAt(0, 0)->transform().position()).x;
    float next = camera->WorldToScreenPoint(board.BrickAt(1, 0)->transform().position()).x;
    EXPECT_NEAR(next - left, 1080.0f / 7, 0.01f);
}

TEST_F(RunScreensTest, TheBossBarFollowsHitsAndHidesBelowATenth) {
    StartRun(2);
    Frames(1);
    EventFloat bossHit;
    // The event carries the damage of one hit, not what is left; the panel does the subtraction
    // from 50 itself.
    Hud().BossHpShow(50, bossHit);
    GameObject& bar = *world().Find(std::string(kHud) + "/BossBloodGroup");
    Slider& slider = *bar.FindChild("Slider")->GetComponent<Slider>();
    EXPECT_TRUE(bar.activeSelf());
    for (auto [damage, shown] : {std::pair{20.0f, 30.0f}, {20.0f, 10.0f}}) {
        bossHit.Invoke(damage);
        // The slider holds hit points rather than a fraction: 50 - 20 = 30, then 30 - 20 = 10.
        EXPECT_FLOAT_EQ(slider.value(), shown);
        EXPECT_TRUE(bar.activeSelf());
    }
    // 10 - 9.95 leaves 0.05, which hides the bar although the boss is not at zero.
    bossHit.Invoke(9.95f);
    EXPECT_FALSE(bar.activeSelf()) << "0.05 left is below a tenth";
    bossHit.Invoke(5);
    // Had the hit of 5 still been counted, this would be -4.95.
    EXPECT_NEAR(Hud().bossCurrentHp(), 0.05f, 1e-4f) << "no longer listening";
}

TEST_F(RunScreensTest, ItemsAreEarnedByVideoUsedAndLimitedPerRun) {
    GameManager& round = StartRun(2);
    Frames(1);
    // With none in stock the button carries the video mark, and its pop offers the reward instead
    // of the use. ItemBtnState redraws the buttons after the stock is set directly.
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
    EXPECT_EQ(Pop("ItemPop"), nullptr);

    Tap(std::string(kHud) + "/DestroyBtn");
    Settle();
    std::string use = Pop("ItemPop")->Path() + "/UseBtn";
    // Measured once, before the first press, so that the second tap lands on the same spot even
    // though the first has already set the pop closing.
    Vec2 at = CentreOf(use);
    Press(at);
    Release(at);
    Press(at);
    Release(at);  // a double tap spends one item
    EXPECT_EQ(Profile().ItemDestroyNum(), 0);
    EXPECT_TRUE(round.ItemArmed(BoardItem::Destroy));
    EXPECT_EQ(Hud().item1->UseTime, 1);
    // While one item waits for its brick, both item buttons are locked, so a second item cannot be
    // armed on top of it.
    EXPECT_FALSE(world().Find(std::string(kHud) + "/DestroyBtn")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(world().Find(std::string(kHud) + "/ChangeBtn")->GetComponent<Button>()->interactable);
    EXPECT_EQ(TextAt(ToastManager::Instance().itemUseToast->Path() + "/Text"), "选择一个方块删除");
    Settle();

    // Opened through the manager because the panel's own button is locked at this point. The stock
    // is 0 after the use above, which is what makes Use refuse.
    ItemPop& empty = *UIManager::Instance().InsItemPop<ItemPop>(Hud().item1);
    LogCapture log;
    empty.Use(ItemModel::kDestroy);
    // The toast is the last child, so it is drawn over the pop that stays open.
    EXPECT_TRUE(world().Find("Canvas/Pop")->children().back()->name() == "Toast(Clone)");
    EXPECT_FALSE(empty.GetComponent<PopMotion>()->closing()) << "refused: the pop stays";
    // Closed here so that the count of 0 below tells about ShowItemPop alone.
    PopMotion::CloseScreen(empty);

    // At the limit for the run, asking for the pop opens nothing, whatever the stock.
    Hud().item1->UseTime = HudPanel::kUsesPerRun;
    Hud().ShowItemPop(Hud().item1);
    EXPECT_EQ(OpenPops("ItemPop"), 0);
    FieldManager::Instance().Restart();
    Frames(2);
    EXPECT_EQ(Hud().item1->UseTime, 0) << "a restart is a new run";
}

// The last step's swap lines up a run; the swap item's pop is opened while
// its bricks vanish and pressed once the battle has begun. The item must stay
// unarmed and unspent, and the board must not move during the wave.
TEST_F(RunScreensTest, TheSwapItemIsRefusedOutsideThePlayersTurn) {
    GameManager& round = StartRun(2);
    Frames(1);
    Profile().SetItemChangeNum(2);
    Hud().ItemBtnState();
    EliminateManager& board = *round.eliminateManager;
    // Four plain bricks a, a / b, a across two rows: the b swapped down with
    // the a below it lines up three a in the upper row.
    auto plain = [&](int x, int y) { return board.BrickAt(x, y) && board.BrickAt(x, y)->type == BrickType::NORMAL; };
    // -1 stands for not found and also keeps both loops going; the first match ends them. The loop
    // bounds keep x + 2 and y + 1 on the board.
    int cx = -1, cy = -1;
    for (int y = 0; y + 1 < board.yRow && cx < 0; ++y)
        for (int x = 0; x + 2 < board.xColumn && cx < 0; ++x)
            if (plain(x, y) && plain(x + 1, y) && plain(x + 2, y) && plain(x + 2, y + 1)) cx = x, cy = y;
    ASSERT_GE(cx, 0) << "no room for the run on the board";
    // "slow" at the right end of the upper row breaks the run of "row" bricks; the fourth "row"
    // lies directly below it. Swapping those two completes three in row cy.
    for (auto [dx, dy, sprite] : {std::tuple{0, 0, "row"}, {1, 0, "row"}, {2, 0, "slow"}, {2, 1, "row"}})
        ASSERT_TRUE(board.GmChangeBrick(cx + dx, cy + dy, sprite, 0));
    // With one step left, the swap below uses up the turn, and the battle follows once the bricks
    // have vanished.
    round.SetStepNum(1);
    Brick& pressed = *board.BrickAt(cx + 2, cy);
    Vec2 from{500, 900};
    pressed.OnPointerDown({from});
    // Row y + 1 lies below row y on the screen, hence the negative y. The drag is twice the swipe
    // fraction of the 1080 pixel width.
    pressed.OnPointerDrag({from + Vec2{0, -Brick::kSwipeFraction * 1080 * 2}});
    pressed.OnPointerUp({from});
    ASSERT_EQ(round.State(), GameState::GameRoundBomb);

    // The pop opens in the bomb state but is pressed in the battle, so the turn has to be checked
    // at the moment of use, not just on opening.
    Tap(std::string(kHud) + "/ChangeBtn");
    // The wait is capped at 600 frames so that a stuck round fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && round.State() != GameState::GameRoundBattle; ++i) Frames(1);
    ASSERT_EQ(round.State(), GameState::GameRoundBattle);
    ASSERT_NE(Pop("ItemPop"), nullptr);
    Tap(Pop("ItemPop")->Path() + "/UseBtn");
    EXPECT_FALSE(round.ItemArmed(BoardItem::Swap));
    EXPECT_EQ(Profile().ItemChangeNum(), 2);
    EXPECT_EQ(Hud().item2->UseTime, 0);
    EXPECT_EQ(TextAt(world().Find("Canvas/Pop")->children().back()->Path() + "/Text"), "现在无法使用道具");
    EXPECT_FALSE(Pop("ItemPop")->GetComponent<PopMotion>()->closing()) << "refused: the pop stays";

    // Two bricks tapped in the battle, as the armed item would take them.
    std::vector<std::string> before;
    // Empty cells are recorded as empty strings, so a brick that vanishes or drops in shows up as
    // a difference just as a swap does.
    for (int y = 0; y < board.yRow; ++y)
        for (int x = 0; x < board.xColumn; ++x) before.push_back(board.BrickAt(x, y) ? board.BrickAt(x, y)->brickId : "");
    // Down and up at the same point make a tap without a drag. Both cells must hold a brick, as
    // they are dereferenced unchecked.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}}) {
        board.BrickAt(x, y)->OnPointerDown({from});
        board.BrickAt(x, y)->OnPointerUp({from});
    }
    EXPECT_EQ(round.State(), GameState::GameRoundBattle);
    EXPECT_EQ(round.StepNum(), 0);
    std::vector<std::string> after;
    for (int y = 0; y < board.yRow; ++y)
        for (int x = 0; x < board.xColumn; ++x) after.push_back(board.BrickAt(x, y) ? board.BrickAt(x, y)->brickId : "");
    EXPECT_EQ(after, before);
}

TEST_F(RunScreensTest, TheReviveIsOfferedOncePerRunThenTheLosePop) {
    GameManager& round = StartRun(2);
    ASSERT_TRUE(round.StartBattleNow());
    // 5 - 6 = -1 ends the run. The game clock stops at once, so the offer has to open in real
    // time.
    round.HpChange(-6);
    EXPECT_EQ(Time::timeScale(), 0);
    Settle();
    ASSERT_EQ(OpenPops("LoseAdsPop"), 1);
    EXPECT_EQ(Prefs::GetInt("GameProgress"), 0);
    LoseAdsPop& offer = *Pop("LoseAdsPop")->GetComponent<LoseAdsPop>();
    offer.AdsReward();
    // One revive brings the points from -1 to 4; a second payment would show as a different
    // number.
    offer.AdsReward();  // the success raised twice revives once
    EXPECT_EQ(round.fieldModel->Hp(), 4);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(round.Revived());
    Frames(1);
    EXPECT_EQ(OpenPops("LoseAdsPop"), 0);

    // The second death is staged in a new battle, which is started from the player's next turn. 4
    // - 9 = -5 is again below zero, but the revive is spent, so the lose pop comes directly.
    ASSERT_TRUE(WaitForPlayer(round));
    ASSERT_TRUE(round.StartBattleNow());
    round.HpChange(-9);
    Settle();
    EXPECT_EQ(OpenPops("LoseAdsPop"), 0);
    EXPECT_EQ(OpenPops("LosePop"), 1);
}

TEST_F(RunScreensTest, ARevivePaidAfterTheOfferWasDeclinedDoesNothing) {
    GameManager& round = StartRun(2);
    ASSERT_TRUE(round.StartBattleNow());
    round.HpChange(-6);
    Settle();
    LoseAdsPop& offer = *Pop("LoseAdsPop")->GetComponent<LoseAdsPop>();
    Tap(offer.gameObject().Path() + "/Return");
    // Called before Settle, while the declined offer is still closing. The points must stay at 5 -
    // 6 = -1.
    offer.AdsReward();  // the video's success arrives late
    EXPECT_EQ(round.fieldModel->Hp(), -1);
    Settle();
    EXPECT_EQ(OpenPops("LosePop"), 1);
}

TEST_F(RunScreensTest, TheWinPopPaysTheRewardAndTheVideoPaysItOnceMore) {
    // The highest open layer is the one being played, so the win has a next layer to open.
    Profile().SetCurrentMaxLayerNum(2);
    GameManager& round = StartRun(2);
    // Set to 1 so that the 0 expected after the win proves a reset.
    Prefs::SetInt("GameProgress", 1);
    int coins = Profile().Cion();
    // Skipping the battle wins the run only from the last level, so the level is moved there
    // first.
    round.fieldModel->SetLevel(round.fieldModel->maxLv);
    round.SkipBattle();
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
    // The pop paid once on opening and the video pays once more. With a reward of 30 that is 60 in
    // total; 90 would mean the second call paid too.
    EXPECT_EQ(Profile().Cion(), coins + 2 * win.goldNum());
    Settle();
    EXPECT_EQ(OpenPops("WinPop"), 0);
    EXPECT_TRUE(Shows("Canvas/Dlg/FirstLvSelectDlg(Clone)")) << "back to layer selection";
}

TEST_F(RunScreensTest, GivingUpPaysTheLoseRewardAndFreezesTheBattle) {
    GameManager& round = StartRun(2);
    round.fieldModel->SetLevel(3);
    // Read before the tap, because the reward is already in the profile when the pop is looked at.
    int coins = Profile().Cion();
    Tap(std::string(kHud) + "/ReturnBtn");
    Settle();
    ASSERT_EQ(OpenPops("LosePop"), 1);
    EXPECT_EQ(Profile().Cion(), coins + Pop("LosePop")->GetComponent<LosePop>()->goldNum());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(round.IsGameOver()) << "the home base lets no monster in behind the lose pop";

    int stamina = Profile().Strength();
    Tap(Pop("LosePop")->Path() + "/Restart");
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
    // Asked for afresh rather than through the reference taken before the restart, which belongs
    // to the run given up.
    GameManager& again = *FieldManager::Instance().roundController();
    EXPECT_EQ(again.fieldModel->Level(), 3) << "the run goes on from the level reached";
    EXPECT_EQ(again.fieldModel->Hp(), 5);
    EXPECT_EQ(Profile().Strength(), stamina - 1);
}

}  // namespace
}  // namespace bw::test
