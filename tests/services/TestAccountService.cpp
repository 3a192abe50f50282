/*
 * Takes the login panel through consent, SDK start, login and the play-time check, and looks at
 * what the player sees and what is remembered. Consent starts the SDKs, a login leads to the
 * check, and code 500 closes the panel and leads to the main menu unless a level is being played.
 * Tests set the stored preferences and the remembered player before they open the panel, because
 * its first frames already act on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Prefs.h"
#include "platform/engine/Templates.h"
#include "platform/os/LogCapture.h"
#include "platform/ui/Toggle.h"
#include "round/FieldManager.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "services/AccountService.h"
#include "services/Ads.h"
#include "app/ServiceSetup.h"
#include "services/ServicesFixture.h"

namespace bw {
namespace {

class AccountServiceTest : public test::ServicesTest {
protected:
    AccountServiceTest() {
        ServiceSetup::RegisterTemplates(engine().templates());
        // An empty template takes the place of the main menu: the tests only ask whether an
        // instance of it exists.
        engine().templates().Register("Prefabs/UI/Dlg/OpenDlg", [](GameObject&) {});
        UIManager::Instance().Init();
        ads = &world().Create("Ads", world().Find("DontDestroy")).AddComponent<Ads>();
    }

    // The panel as the player meets it at start.
    void OpenPanel() {
        GameObject* root = engine().templates().Instantiate(world(), ServiceSetup::kLoginPanelPath,
                                                            world().Find("Canvas/Pop"));
        ASSERT_NE(root, nullptr);
        panel = root->GetComponent<AccountService>();
        // Two frames let the panel's start step run, and with it the automatic login when consent
        // is stored.
        Frames(2);
    }
    // Open, and not closing either.
    bool PanelOpen() const { return panel && PopMotion::Accepts(*panel); }
    void Consent() {
        panel->toggle->SetIsOn(true);
        Frames(3);
    }
    // Restores the remembered player at the next start: a fresh scene's panel.
    void RememberPlayer(bool minor) {
        Steer(minor ? R"({"account": {"player": {"name": "小明", "minor": true}}})"
                    : R"({"account": {"player": {"name": "大明", "minor": false}}})");
    }

    Ads* ads = nullptr;
    // Follows the panel without owning it, so a test can tell that the panel has been destroyed
    // without touching freed memory.
    Ref<AccountService> panel;
};

TEST_F(AccountServiceTest, NothingStartsBeforeConsentThenEverythingStartsOnce) {
    OpenPanel();
    // Ten frames pass without consent, to show that the panel waits for the player and not merely
    // for a later frame.
    Frames(10);
    EXPECT_FALSE(account().initialized());
    EXPECT_FALSE(panel->isInit);
    LogCapture log;
    Consent();
    EXPECT_TRUE(account().initialized());
    EXPECT_TRUE(compliance().initialized());
    // The play-time check runs under the account's client id; the configuration has no separate id
    // for it.
    EXPECT_EQ(compliance().config().gameId, "clientid0000000001");
    EXPECT_EQ(Prefs::GetInt(AccountService::kPrivacyKey), 1);
    // More frames follow before the count, since a second start would come later and would be seen
    // only then.
    Frames(20);
    EXPECT_EQ(log.Count("Sdk初始化成功"), 1);
    EXPECT_TRUE(log.Contains("当前未登录"));
    EXPECT_TRUE(PanelOpen());
}

TEST_F(AccountServiceTest, ConsentAndLoginInOneFrameStillReachTheSheet) {
    OpenPanel();
    // No frame passes between consent and login, so the login comes before the SDKs have had one
    // to start in. One frame later the sheet must be open all the same.
    panel->toggle->SetIsOn(true);
    panel->LoginGame();
    Frames(1);
    EXPECT_TRUE(account().sheetOpen());
    EXPECT_EQ(panel->text->text, "Sdk初始化成功");
}

TEST_F(AccountServiceTest, WithConsentGivenEarlierTheStartStepStartsTheSdks) {
    Prefs::SetInt(AccountService::kPrivacyKey, 1);
    // The capture has to begin before the panel opens, because the lines checked below are logged
    // during its first frames.
    LogCapture log;
    OpenPanel();
    EXPECT_TRUE(panel->toggle->isOn());
    EXPECT_TRUE(log.Contains("自动登录"));
    Frames(20);
    EXPECT_EQ(log.Count("Sdk初始化成功"), 1);
}

TEST_F(AccountServiceTest, ARememberedPlayerIsLoggedInAndThePanelCloses) {
    Prefs::SetInt(AccountService::kPrivacyKey, 1);
    RememberPlayer(false);
    LogCapture log;
    OpenPanel();
    Frames(3);
    EXPECT_EQ(Prefs::GetInt(AccountService::kLoginKey), 1);
    EXPECT_TRUE(log.Contains("广告初始化"));
    EXPECT_TRUE(log.Contains("code: 500 error Message:"));
    // Closing has two stages: the panel first stops accepting input, and half a second later,
    // after the fade, the object is gone.
    EXPECT_FALSE(PanelOpen());
    Seconds(0.5f);
    EXPECT_FALSE(panel) << "gone once it faded out";
    EXPECT_NE(world().Find("Canvas/Dlg/OpenDlg(Clone)"), nullptr) << "on to the main menu";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"登录成功，实名认证成功"});
}

TEST_F(AccountServiceTest, ALoginFinishedWhileALevelIsPlayedLeavesThePlayerInTheLevel) {
    // A level object in the field manager is what marks a level as being played; with it set, the
    // panel must close without opening the menu.
    FieldManager::Instance().lvObj = &world().Create("Level");
    Prefs::SetInt(AccountService::kPrivacyKey, 1);
    RememberPlayer(false);
    OpenPanel();
    Seconds(1);
    EXPECT_FALSE(panel);
    EXPECT_EQ(world().Find("Canvas/Dlg/OpenDlg(Clone)"), nullptr);
}

TEST_F(AccountServiceTest, AManualLoginClosesOnTheCheckButLeavesTheMarkForTheNextStart) {
    OpenPanel();
    Consent();
    panel->LoginGame();
    Frames(1);
    // The answer sent next is refused when no sheet is open, so the test stops here if the sheet
    // did not appear.
    ASSERT_TRUE(account().sheetOpen());
    Steer(R"({"account": {"answer": "login"}})");
    Frames(3);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"登录成功，实名认证成功"});
    // The login mark is still 0 after a login by hand, although the panel closed; with a
    // remembered player, as tested above, it becomes 1.
    EXPECT_EQ(Prefs::GetInt(AccountService::kLoginKey), 0);
}

TEST_F(AccountServiceTest, CheckResultsShowTheirToastsAndOnlySuccessCloses) {
    struct Case {
        int code;
        const char* toast;  // null: none
        bool closes;
    };
    for (Case c :
         {Case{1050, "未成年玩家游戏时长限制", false}, Case{1030, "未成年玩家当前无法进行游戏", false},
          Case{7, nullptr, false}, Case{500, "登录成功，实名认证成功", true}}) {
        account().Logout();  // each case logs in anew
        OpenPanel();
        Consent();
        // Decides the next login in advance, so this test needs no sheet. The line after it fixes
        // the code of the check in the same way.
        Steer(R"({"account": {"next": "login"}})");
        Steer(("{\"compliance\": {\"code\": " + std::to_string(c.code) + "}}").c_str());
        LogCapture log;
        panel->LoginGame();
        Frames(3);
        EXPECT_TRUE(log.Contains("code: " + std::to_string(c.code) + " error Message:")) << c.code;
        std::vector<std::string> toasts = Toasts();
        if (c.toast)
            EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.code;
        else
            EXPECT_TRUE(toasts.empty()) << c.code;
        EXPECT_EQ(PanelOpen(), !c.closes) << c.code;
        // Waiting 2.5 seconds clears the toasts, which the next case would otherwise count as its
        // own, and lets a closing panel finish.
        Seconds(2.5f);  // the toasts and a closing panel go
        // Only a panel that stayed open is still there to destroy. It has to go at once, so that
        // the next case opens its own under the same parent.
        if (GameObject* open = panel ? &panel->gameObject() : nullptr) DestroyImmediate(*open);
    }
}

TEST_F(AccountServiceTest, FailedLoginsSayWhyAndThePanelStays) {
    OpenPanel();
    Consent();
    struct Case {
        const char* next;
        const char* status;
    };
    // Both cases use the same panel, which also shows that the player can try again after a login
    // that was cancelled or failed.
    for (Case c :
         {Case{"cancel", "登录取消"}, Case{"fail", "encounter exception:80010 message:网络连接失败"}}) {
        Steer((std::string(R"({"account": {"next": ")") + c.next + "\"}}").c_str());
        panel->LoginGame();
        Frames(2);
        EXPECT_EQ(panel->text->text, c.status) << c.next;
        EXPECT_TRUE(PanelOpen());
    }
}

TEST_F(AccountServiceTest, LoginWithoutConsentShowsTheHintForThreeSeconds) {
    OpenPanel();
    LogCapture log;
    panel->LoginGame();
    EXPECT_TRUE(panel->toast->activeSelf());
    // A second press while the hint is up only logs that it is already open.
    panel->LoginGame();
    EXPECT_TRUE(log.Contains("已经打开了"));
    EXPECT_FALSE(account().sheetOpen());
    Seconds(3.1f);
    EXPECT_FALSE(panel->toast->activeSelf());
}

TEST_F(AccountServiceTest, WithdrawnConsentMakesTheNextStartWaitAgain) {
    Prefs::SetInt(AccountService::kPrivacyKey, 1);
    OpenPanel();
    panel->toggle->SetIsOn(false);
    EXPECT_EQ(Prefs::GetInt(AccountService::kPrivacyKey), 0);
    // Destroying at once leaves only the stored preference to carry over to the second panel, as
    // it would be after a restart.
    DestroyImmediate(panel->gameObject());
    OpenPanel();
    EXPECT_FALSE(panel->toggle->isOn());
    EXPECT_FALSE(panel->isInit);
}

}  // namespace
}  // namespace bw
