/*
 * Plays the menus the way a player does and checks texts, open pops, the profile and the stored
 * preferences. A test puts values into Prefs, launches or relaunches, acts by tapping a path or
 * calling a screen's method, and then runs frames or Settle so that motions end before it looks.
 * The profile carries coins, stamina and items between the screens of one launch; Relaunch drops
 * it with the other singletons while the store stays. Shared helpers list the pops, toasts and
 * slots found under fixed paths of the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/GameBaseModel.h"
#include "data/SkillDataContainer.h"
#include "platform/audio/AudioSource.h"
#include "platform/config/BuildConfig.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "round/FieldManager.h"
#include "screens/DailyRewardPop.h"
#include "screens/FirstLvSlot.h"
#include "screens/LvSlot.h"
#include "screens/OpenDlg.h"
#include "screens/SkillSlot.h"
#include "screens/UIManager.h"
#include "services/AudioManager.h"

namespace bw {
namespace {

constexpr const char* kMenu = "Canvas/Dlg/OpenDlg(Clone)";
constexpr const char* kBar = "Canvas/Hud/Hud(Clone)";
constexpr const char* kStrip = "Canvas/Dlg/FirstLvSelectDlg(Clone)";
constexpr const char* kDaily = "Canvas/Pop/DailyRewardPop(Clone)";

class MenusTest : public test::MenuTest {
protected:
    // Fetched anew at each call, because Relaunch resets the singletons and a kept reference would
    // outlive its object.
    GameBaseModel& Profile() { return *GameBaseModel::Instance(); }
    // Names the open pops in child order, which is also the drawing order: the last one lies on
    // top. Toasts share the layer and are left out, so that a message does not change the count.
    std::vector<std::string> Pops() {
        std::vector<std::string> names;
        for (const auto& child : At("Canvas/Pop").children())
            if (!child->dying() && child->name() != "Toast(Clone)") names.push_back(child->name());
        return names;
    }
    // Texts come in child order, so back() is the toast added last; calling it needs at least one
    // toast on the layer.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& child : At("Canvas/Pop").children())
            if (!child->dying() && child->name() == "Toast(Clone)")
                texts.push_back(child->FindChild("Text")->GetComponent<Text>()->text);
        return texts;
    }
    // Collects the slot component of the list's children in their order, so index 0 is the first
    // card. The pointers hold only as long as the dialog does.
    template <class TSlot>
    std::vector<TSlot*> Slots(const std::string& dialog) {
        std::vector<TSlot*> slots;
        for (const auto& child : At(dialog + "/Scroll View/Viewport/Content").children())
            slots.push_back(child->GetComponent<TSlot>());
        return slots;
    }
    // Lets pops finish their opening or closing motion.
    void Settle() { Seconds(0.3f); }
    Scrollbar& StripBar() { return *At(std::string(kStrip) + "/Scroll View/Bar").GetComponent<Scrollbar>(); }
    void OpenStrip() {
        Tap(std::string(kMenu) + "/GameStart");
        Frames(2);
    }
};

// ---------------------------------------------------------------- top bar

TEST_F(MenusTest, TheTopBarShowsTheStoreAtOnceAndFollowsTheProfile) {
    // Stored before the launch, so the bar has to pick the number up from the store without a
    // later change of the profile. Stamina is not stored here and shows its starting 5.
    Prefs::SetInt("PlayerCoin", 345);
    Prefs::Flush();
    Launch();
    const std::string bar = kBar;
    EXPECT_EQ(TextOf(bar + "/Str/StrBtn/StrNum"), "5");
    EXPECT_EQ(TextOf(bar + "/Gold/GoldNum"), "345");
    Profile().SetCion(40);
    Profile().SetStrength(3);
    EXPECT_EQ(TextOf(bar + "/Gold/GoldNum"), "40");
    EXPECT_EQ(TextOf(bar + "/Str/StrBtn/StrNum"), "3");
    Profile().SetCountdown(73);
    EXPECT_EQ(TextOf(bar + "/Str/StrTimeInfo/Time"), "73s后获得1点");
    // 7 lies above the starting 5, so the line must say that stamina is full instead of counting
    // down.
    Profile().SetStrength(7);
    Tap(bar + "/Str/StrBtn");
    EXPECT_TRUE(Exists(bar + "/Str/StrTimeInfo"));
    EXPECT_EQ(TextOf(bar + "/Str/StrTimeInfo/Time"), "体力已满") << "above the maximum counts as full";
    // The second tap comes 1 s after the first and must not restart the time. Another second and
    // the tap's own frames bring the total just past the 2 s of the first tap.
    Seconds(1.0f);
    Tap(bar + "/Str/StrBtn");
    Seconds(1.0f);
    EXPECT_FALSE(Exists(bar + "/Str/StrTimeInfo")) << "the first tap's hide, 2 s after it";
}

TEST_F(MenusTest, TheTopBarButtonsOpenTheStaminaAndSettingsPops) {
    Launch();
    Tap(std::string(kBar) + "/Str/StrAddBtn");
    EXPECT_EQ(Pops(), (std::vector<std::string>{"AddStrPop(Clone)"}));
    // This press lands on the open pop and not on the button, so no second pop may appear.
    Tap(std::string(kBar) + "/Set");
    EXPECT_EQ(Pops().size(), 1u) << "the open pop covers the bar";
    Tap("Canvas/Pop/AddStrPop(Clone)/Close");
    Settle();
    Tap(std::string(kBar) + "/Set");
    EXPECT_EQ(Pops(), (std::vector<std::string>{"SetPop(Clone)"}));
    EXPECT_FALSE(Exists("Canvas/Pop/SetPop(Clone)/ReturnBtn")) << "no return button on the menus";
}

// ---------------------------------------------------------------- main menu

TEST_F(MenusTest, AFirstStartWithoutLoginOffersNeitherAdsNorTheDueReward) {
    Launch();
    // The reward is due, so the empty list below comes from the missing login and not from the
    // date.
    EXPECT_TRUE(Profile().IsRestartTime());
    EXPECT_TRUE(Exists(kMenu));
    EXPECT_TRUE(Pops().empty());
}

TEST_F(MenusTest, ALoggedInPlayerWithASavedRunSeesBothPopsTheRewardOnTop) {
    Launch();
    Prefs::SetInt("TapLogin", 1);
    Prefs::SetInt("GameProgress", 1);
    Prefs::Flush();
    // The menu's checks run at launch, so the two marks take effect with the next one.
    Relaunch();
    EXPECT_EQ(Pops(), (std::vector<std::string>{"GameProgressPop(Clone)", "DailyRewardPop(Clone)"}));
}

TEST_F(MenusTest, ReturningFromLayerSelectionRunsTheChecksAgain) {
    Launch();
    // Set after the launch, when the menu's first checks are over; the pop seen later can
    // therefore come only from the return.
    Prefs::SetInt("GameProgress", 1);
    OpenStrip();
    EXPECT_FALSE(Exists(kMenu));
    Tap(std::string(kStrip) + "/ReturnBtn");
    Frames(2);
    EXPECT_TRUE(Exists(kMenu));
    EXPECT_EQ(Pops(), (std::vector<std::string>{"GameProgressPop(Clone)"}));
    Tap("Canvas/Pop/GameProgressPop(Clone)/No");
    EXPECT_EQ(Prefs::GetInt("GameProgress"), 0);
    EXPECT_TRUE(Pops().empty());
}

// The web address is the value of the outer link's url parameter. Its own "&" is written %26 and
// its "=" %3D, because plain ones would end that value and start new parameters of the outer link.
TEST(GroupLink, TheWebLinkIsEncodedAndTheKeyAppendedAsItIs) {
    EXPECT_EQ(OpenDlg::GroupLink("deep.example", "web.example", "Ab_9"),
              "mqqopensdkapi://deep.example/qm/"
              "qr?url=http%3A%2F%2Fweb.example%2Fcgi-bin%2Fqm%2Fqr%3Ffrom%3Dapp%26p%3D"
              "android%26jump_from%3Dwebapi%26k%3DAb_9");
}

// ---------------------------------------------------------------- layer selection

TEST_F(MenusTest, OpenLayersStartAndClosedOnesStayLockedOnTheHighestUnlocked) {
    Launch();
    Prefs::SetInt("CurrentMaxLayerNum", 2);
    OpenStrip();
    auto cards = Slots<FirstLvSlot>(kStrip);
    ASSERT_EQ(cards.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i + 1);
        const bool open = i < 2;
        // isLock is true for an open layer here, so it is compared with open and not with its
        // opposite.
        EXPECT_EQ(cards[i]->model()->isLock, open);
        EXPECT_EQ(cards[i]->luckImgObj->activeSelf(), !open);
        EXPECT_EQ(cards[i]->GetComponent<Button>()->IsInteractable(), open);
    }
    EXPECT_EQ(TextOf(cards[0]->gameObject().Path() + "/LvText"), "1:丛林花园");
    EXPECT_EQ(cards[9]->gameObject().FindChild("LvText")->GetComponent<Text>()->text, "10:暗夜魔城");
    // Ten cards leave nine steps, so layer n rests at (n - 1) / 9: layer 2 at 1/9, and one press
    // to the right makes it 2/9.
    EXPECT_FLOAT_EQ(StripBar().value(), 1.0f / 9) << "the strip opens on layer 2";
    Tap(std::string(kStrip) + "/RightBtn");
    EXPECT_FLOAT_EQ(StripBar().value(), 2.0f / 9);
    // 0.05 is less than one step of 1/9, about 0.11, so the left button treats the strip as being
    // at its end and leaves the value alone.
    StripBar().SetValue(0.05f);
    Tap(std::string(kStrip) + "/LeftBtn");
    EXPECT_FLOAT_EQ(StripBar().value(), 0.05f) << "already at the left end";
}

TEST_F(MenusTest, TheStaminaTestOfBothSelectionScreens) {
    struct Case {
        int stamina;
        bool strip;  // the layer strip, else the numbered list
        bool starts;
    };
    // The two screens judge negative stamina differently: at -1 the strip refuses and offers more
    // stamina, while the list starts the level and leaves -2. Both refuse 0.
    const Case cases[] = {
        {0, true, false}, {1, true, true}, {-1, true, false}, {0, false, false}, {-1, false, true}};
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + (c.strip ? " strip" : " list"));
        Profile().SetStrength(c.stamina);
        // A started level clears the dialog layer, so the dialog is held by a Ref.
        Ref<GameObject> dialog = UIManager::Instance().LoadDlg(c.strip ? "FirstLvSelectDlg" : "LvSelectDlg");
        Frames(1);
        if (c.strip)
            Slots<FirstLvSlot>(dialog->Path())[0]->LayerSelect();
        else
            Slots<LvSlot>(dialog->Path())[0]->GameStart();
        Frames(1);
        // A start is recognised by the battle panel or by a placed level, whichever the screen led
        // to.
        EXPECT_EQ(Exists("Canvas/Hud/HudPanel(Clone)") || FieldManager::Instance().lvObj, c.starts);
        EXPECT_EQ(Profile().Strength(), c.starts ? c.stamina - 1 : c.stamina);
        EXPECT_EQ(Pops().size() == 1 && Pops()[0] == "AddStrPop(Clone)", !c.starts);
        // The next row counts pops and looks for the panel, so leftovers would falsify it. The
        // loop takes the front child until none is left, which ends only because DestroyImmediate
        // removes the child at once.
        for (const char* layer : {"Canvas/Pop", "Canvas/Hud"})
            while (!At(layer).children().empty()) DestroyImmediate(*At(layer).children().front());
        if (GameObject* level = FieldManager::Instance().lvObj.Get()) DestroyImmediate(*level);
        if (GameObject* open = dialog.Get(); open && !open->dying()) DestroyImmediate(*open);
    }
}

// ---------------------------------------------------------------- talents

TEST_F(MenusTest, TalentsAreBoughtLevelByLevelUpToTheLastAndNeverOnCredit) {
    Launch();
    UIManager::Instance().LoadPop("SkillPop");
    Frames(1);
    const std::string list = "Canvas/Pop/SkillPop(Clone)/Scroll View/Viewport/Content";
    std::vector<SkillSlot*> slots;
    for (const auto& child : At(list).children()) slots.push_back(child->GetComponent<SkillSlot>());
    ASSERT_EQ(slots.size(), 4u);
    SkillSlot& hp = *slots[0];
    EXPECT_EQ(hp.skillId, 100);
    EXPECT_EQ(slots[3]->lv, 0) << "talent 400 has no entry in a fresh save";
    EXPECT_EQ(TextOf(hp.gameObject().Path() + "/Learn/Text"), "80");

    // One coin below the price of 80: level and coins must both stay as they were.
    Profile().SetCion(79);
    hp.Learn();
    EXPECT_EQ(hp.lv, 0);
    EXPECT_EQ(Profile().Cion(), 79);
    EXPECT_EQ(Toasts().back(), "金币不足");

    Profile().SetCion(80);
    hp.Learn();
    EXPECT_EQ(Profile().Cion(), 0) << "coins exactly the price";
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(100), 1);
    EXPECT_EQ(TextOf(hp.gameObject().Path() + "/Lv"), "等级：1");
    EXPECT_EQ(TextOf("Canvas/Pop/SkillPop(Clone)/CoinGroup/Text"), "0");
    EXPECT_EQ(TextOf(std::string(kBar) + "/Gold/GoldNum"), "0");

    // Has to cover the remaining levels, because the loop below ends at the last level and would
    // not end if a purchase were refused for lack of coins.
    Profile().SetCion(100000);
    while (!hp.AtLastLevel()) hp.Learn();
    EXPECT_EQ(hp.lv, 6);
    EXPECT_FALSE(Exists(hp.gameObject().Path() + "/Learn"));
    EXPECT_TRUE(Exists(hp.gameObject().Path() + "/MaxLv"));
    const int coins = Profile().Cion();
    // Called directly, since the button is hidden by now and could not be tapped.
    hp.Learn();
    EXPECT_EQ(hp.lv, 6) << "no level past the last";
    EXPECT_EQ(Profile().Cion(), coins);
}

TEST_F(MenusTest, TheRatingPromptOpensOnceAfterTheFirstLearnedLevel) {
    Launch();
    Profile().SetCion(5000);
    GameObject* screen = UIManager::Instance().LoadPop("SkillPop");
    Frames(1);
    auto* slot =
        At(screen->Path() + "/Scroll View/Viewport/Content").children()[1]->GetComponent<SkillSlot>();
    slot->Learn();
    // Closing the screen right after the purchase drops the waiting prompt, yet the learned level
    // stays and its 80 coins remain spent.
    Destroy(*screen);
    Seconds(1.0f);
    EXPECT_EQ(Prefs::GetInt("IsEvaluate"), 0) << "closed within 0.7 s: no prompt";

    screen = UIManager::Instance().LoadPop("SkillPop");
    Frames(1);
    auto& list = At(screen->Path() + "/Scroll View/Viewport/Content").children();
    // Two purchases in a row fall within one waiting time and must still lead to a single prompt.
    list[1]->GetComponent<SkillSlot>()->Learn();
    list[2]->GetComponent<SkillSlot>()->Learn();
    Seconds(0.8f);
    EXPECT_EQ(Prefs::GetInt("IsEvaluate"), 1);
    // With IsEvaluate already 1, a further purchase opens no second prompt; the list of pops below
    // would show it.
    list[1]->GetComponent<SkillSlot>()->Learn();
    Seconds(0.8f);
    EXPECT_EQ(Pops(), (std::vector<std::string>{"SkillPop(Clone)", "EvaluatePop(Clone)"}));
    Tap("Canvas/Pop/EvaluatePop(Clone)/Go");
    // The second talent costs 80, 400 and 700 for its three levels and the third talent 80 for its
    // first, 1260 together. The tap on Go pays 2000, so 5740 remain.
    EXPECT_EQ(Profile().Cion(), 5000 - 80 - 400 - 80 - 700 + 2000);
}

// ---------------------------------------------------------------- daily reward

class DailyRewardTest : public MenusTest {
protected:
    // The first launch sets up the game without a login; the login is then stored and the second
    // launch finds it, which opens the reward pop.
    void LaunchLoggedIn() {
        Launch();
        Prefs::SetInt("TapLogin", 1);
        Prefs::Flush();
        Relaunch();
        ASSERT_TRUE(Exists(kDaily));
    }
    DailyRewardPop& Pop() { return *At(kDaily).GetComponent<DailyRewardPop>(); }
    void WaitForShuffle() {
        while (Pop().shuffling()) Frames(1);
    }
};

TEST_F(DailyRewardTest, TheBoxesShuffleThenTheChosenRewardIsPaidOnClosing) {
    // Fixed before the launch that starts the shuffle. A free seed could bring the boxes back to
    // where they began, and the check for changed places would fail by chance.
    Random::InitState(3);
    LaunchLoggedIn();
    const std::vector<float> before{At(std::string(kDaily) + "/Box1").transform().localPosition().x,
                                    At(std::string(kDaily) + "/Box2").transform().localPosition().x,
                                    At(std::string(kDaily) + "/Box3").transform().localPosition().x};
    EXPECT_FALSE(Exists(std::string(kDaily) + "/Close")) << "no closing before a pick";
    WaitForShuffle();
    std::vector<float> after;
    for (const char* box : {"/Box1", "/Box2", "/Box3"})
        after.push_back(At(std::string(kDaily) + box).transform().localPosition().x);
    EXPECT_NE(after, before);
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin())) << "boxes trade places";
    EXPECT_TRUE(Exists(std::string(kDaily) + "/Text"));

    // Two boxes are picked and the last one counts: the text and the payment follow Box3, 500
    // coins.
    Tap(std::string(kDaily) + "/Box1");
    Tap(std::string(kDaily) + "/Box3");
    EXPECT_EQ(TextOf(std::string(kDaily) + "/Text"), "金币*500");
    EXPECT_TRUE(Exists(std::string(kDaily) + "/Box1/Item")) << "every picked box stays revealed";
    Tap(std::string(kDaily) + "/Close");
    Settle();
    EXPECT_EQ(Profile().Cion(), 500);
    EXPECT_EQ(Profile().ItemDestroyNum(), 0);
    EXPECT_FALSE(Profile().IsRestartTime());
}

TEST_F(DailyRewardTest, TakingAllPaysEachRewardOnceAndNeverASecondTimeThatDay) {
    LaunchLoggedIn();
    // Opens another pop beside the one from the launch, so that both can try to claim the same
    // day's reward.
    GameObject* second = UIManager::Instance().LoadPop("DailyRewardPop");
    Frames(1);
    DailyRewardPop& first = Pop();
    first.GetBox2();
    first.AdsReward();
    // Called again before the closing motion has ended; the rewards must still be paid once: 500
    // coins and one of each item, with nothing extra for the box picked before.
    first.AdsReward();
    Settle();
    EXPECT_EQ(Profile().Cion(), 500);
    EXPECT_EQ(Profile().ItemDestroyNum(), 1);
    EXPECT_EQ(Profile().ItemChangeNum(), 1);
    second->GetComponent<DailyRewardPop>()->GetBox3();
    second->GetComponent<DailyRewardPop>()->Close();
    Settle();
    EXPECT_EQ(Profile().Cion(), 500) << "the day's reward was already taken";

    Relaunch();
    EXPECT_FALSE(Exists(kDaily)) << "same day";
    SetClock("2026-05-09 09:00:00");
    Relaunch();
    EXPECT_FALSE(Exists(kDaily)) << "a clock set back is no new day";
    // 07:00 on the next day is 23 hours after the 08:00 the fixture starts with, so the calendar
    // day decides and not a full 24 hours.
    SetClock("2026-05-11 07:00:00");
    Relaunch();
    EXPECT_TRUE(Exists(kDaily)) << "the next calendar day";
}

// ---------------------------------------------------------------- codes

TEST_F(MenusTest, EachCodePaysOnceAndTheTypedTextIsNeverLogged) {
    BuildConfig config;
    config.codes = {"Z3VC3R", "XORA", "PWAMNOR"};
    BuildConfig::SetActive(config);
    Launch();
    UIManager::Instance().LoadPop("ConversionCodePop");
    Frames(1);
    const std::string pop = "Canvas/Pop/ConversionCodePop(Clone)";
    // Types a code, presses the button and returns the newest toast, as older ones may still be on
    // the layer.
    auto redeem = [&](const std::string& code) {
        At(pop + "/InputField").GetComponent<InputField>()->SetText(code);
        Tap(pop + "/Reward");
        return Toasts().back();
    };
    LogCapture log;
    struct Case {
        const char* code;
        const char* toast;
    };
    // The comparison is exact: lower case, a leading space and the empty text are refused as
    // wrong, while a code used before gets a message of its own.
    const Case cases[] = {{"Z3VC3R", "兑换成功！"}, {"Z3VC3R", "已经兑换过了"}, {"z3vc3r", "兑换码有误"},
                          {" XORA", "兑换码有误"},  {"", "兑换码有误"},         {"XORA", "兑换成功！"},
                          {"PWAMNOR", "兑换成功！"}};
    for (const Case& c : cases) EXPECT_EQ(redeem(c.code), c.toast) << "\"" << c.code << "\"";
    // The totals come from the three codes that succeeded, so the repeated and the wrong entries
    // added nothing.
    EXPECT_EQ(Profile().Cion(), 1000);
    EXPECT_EQ(Profile().ItemChangeNum(), 2);
    EXPECT_EQ(Profile().ItemDestroyNum(), 2);
    EXPECT_FALSE(log.Contains("Z3VC3R") || log.Contains("XORA") || log.Contains("PWAMNOR"));
    // Shows that attempts are logged at all; without it the missing codes above would prove
    // nothing.
    EXPECT_TRUE(log.Contains("兑换码已尝试"));

    Relaunch();
    for (const char* mark : {"Code1", "Code2", "Code3"}) EXPECT_EQ(Prefs::GetInt(mark), 1) << mark;
    // The active configuration is shared by the whole process, so it is put back for the tests
    // that follow.
    BuildConfig::SetActive({});
}

// ---------------------------------------------------------------- minor pops

TEST_F(MenusTest, TheGuidePagesPauseTheGameUntilBothAreClosed) {
    Launch();
    UIManager::Instance().LoadPop("GuidePop");
    // Checked before a frame runs: the pause begins as the pop is loaded.
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(1);
    Tap("Canvas/Pop/GuidePop(Clone)/Close");
    // The closing motion has to finish although game time stands still, and the pause must last
    // through the change to the second page.
    Settle();
    EXPECT_EQ(Pops(), (std::vector<std::string>{"DrawGuidePop(Clone)"}));
    EXPECT_EQ(Time::timeScale(), 0);
    Tap("Canvas/Pop/DrawGuidePop(Clone)/Close");
    Settle();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Pops().empty());
}

TEST_F(MenusTest, TheSettingsSwitchesDriveTheAudioService) {
    Launch();
    GameObject& host = world().Create("Audio");
    AudioManager& audio = host.AddComponent<AudioManager>();
    audio.audioBg = &world().Create("Bg", &host).AddComponent<AudioSource>();
    audio.audioClip = &world().Create("Clip", &host).AddComponent<AudioSource>();
    // Music starts off and effects start on, so the two taps test both directions: the first
    // switches music on, the second silences the effects.
    Profile().voice = false;
    UIManager::Instance().LoadPop("SetPop");
    Frames(1);
    const std::string pop = "Canvas/Pop/SetPop(Clone)";
    EXPECT_FALSE(At(pop + "/AudioSet").GetComponent<Toggle>()->isOn()) << "shows the music as it is";
    EXPECT_TRUE(At(pop + "/AudioClipSet").GetComponent<Toggle>()->isOn());
    Tap(pop + "/AudioSet");
    EXPECT_TRUE(Profile().voice);
    Tap(pop + "/AudioClipSet");
    EXPECT_FALSE(Profile().sound);
    EXPECT_EQ(audio.audioClip->volume(), 0);
}

}  // namespace
}  // namespace bw
