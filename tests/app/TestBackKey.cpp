/*
 * Drives the whole game through driver commands and checks what the back key does on each kind of
 * screen. Every test brings a screen to the front, presses Back and then asks by object path what
 * is still shown. The table test covers single screens, while the others follow sequences in which
 * each press depends on the state the one before it left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using nlohmann::json;
using test::Cmd;
using test::kDlg;
using test::kPop;
using BackKeyTest = test::DriverGameTest;

// Each screen with a close or return button: the back key does what that button does.
TEST_F(BackKeyTest, BackPressesTheCloseOrReturnButtonOfTheScreenInFront) {
    // One row of the table: commands sent after login, then the paths that must and must not be
    // shown after a single Back. An empty list checks nothing on that side.
    struct Case {
        const char* what;
        std::vector<json> setUp;
        std::vector<std::string> shownAfter, goneAfter;
    };
    auto open = [](const char* name) { return Cmd("screen.open", {{"name", name}}); };
    // A row with no commands tests the main menu that login leads to. Where two pops are opened,
    // the later one is in front, so one Back must remove SetPop and leave SkillPop.
    const Case cases[] = {
        {"the main menu has nowhere to go back to", {}, {kDlg + "OpenDlg(Clone)"}, {kPop + "SetPop(Clone)"}},
        {"layer selection steps back to the main menu",
         {Cmd("click", {{"path", kDlg + "OpenDlg(Clone)/GameStart"}})},
         {kDlg + "OpenDlg(Clone)"},
         {kDlg + "FirstLvSelectDlg(Clone)"}},
        {"the level list steps back to the main menu",
         {open("LvSelectDlg")},
         {kDlg + "OpenDlg(Clone)"},
         {kDlg + "LvSelectDlg(Clone)"}},
        {"settings", {open("SetPop")}, {}, {kPop + "SetPop(Clone)"}},
        {"stamina for a video", {open("AddStrPop")}, {}, {kPop + "AddStrPop(Clone)"}},
        {"the rating prompt", {open("EvaluatePop")}, {}, {kPop + "EvaluatePop(Clone)"}},
        {"the resume prompt", {open("GameProgressPop")}, {}, {kPop + "GameProgressPop(Clone)"}},
        {"talents", {open("SkillPop")}, {kDlg + "OpenDlg(Clone)"}, {kPop + "SkillPop(Clone)"}},
        {"the redemption code", {open("ConversionCodePop")}, {}, {kPop + "ConversionCodePop(Clone)"}},
        {"only the topmost of two pops closes",
         {open("SkillPop"), open("SetPop")},
         {kPop + "SkillPop(Clone)"},
         {kPop + "SetPop(Clone)"}},
        {"the first guide page opens the second, as its close button does",
         {open("GuidePop")},
         {kPop + "DrawGuidePop(Clone)"},
         {kPop + "GuidePop(Clone)"}},
        {"the second guide page", {open("DrawGuidePop")}, {}, {kPop + "DrawGuidePop(Clone)"}},
        {"the day's reward keeps the key until a box is picked",
         {open("DailyRewardPop")},
         {kPop + "DailyRewardPop(Clone)"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture has already set up a game for this test and will tear one down at its end.
        // Tearing down first keeps those calls paired and gives each row a fresh game, with no
        // pops left over from the row before.
        TearDown();
        SetUp();
        LogIn();
        for (const json& step : c.setUp) Do(step);
        Do(Advance(0.5));
        Back();
        for (const std::string& path : c.shownAfter) EXPECT_TRUE(Shows(path)) << path;
        for (const std::string& path : c.goneAfter) EXPECT_FALSE(Shows(path)) << path;
    }
}

TEST_F(BackKeyTest, TheLoginPanelHasNoCloseButAnAccountSheetIsCancelled) {
    // With no player signed in and "sheet" as the next answer, pressing login brings up the
    // account sheet. The toggle is clicked first because login without consent only shows a hint.
    for (const json& c : {Cmd("frames", {{"n", 2}}), Cmd("sdk.account", {{"player", nullptr}, {"next", "sheet"}}),
                          Cmd("click", {{"path", kPop + "LoginPanel(Clone)/Toggle"}}),
                          Cmd("click", {{"path", kPop + "LoginPanel(Clone)/LoginBtn"}}), Advance(0.5)})
        Do(c);
    // Asserted, since the check after Back would also pass if the sheet had never opened.
    ASSERT_TRUE(Shows("SdkAccountSheet"));
    Back();
    EXPECT_FALSE(Shows("SdkAccountSheet"));
    EXPECT_TRUE(Shows(kPop + "LoginPanel(Clone)"));
    // With the sheet gone the login panel is in front, and this second press must leave it there.
    Back();
    EXPECT_TRUE(Shows(kPop + "LoginPanel(Clone)"));
}

TEST_F(BackKeyTest, InALevelBackPausesAndThenClosesWhatItOpened) {
    LogIn();
    for (const json& c : {Cmd("layer.start", {{"layer", 1}}), Advance(1)}) Do(c);
    Back();  // first guide page -> second
    Back();  // second guide page -> the board
    // Both guide pages have to be out of the way, or the next Back would go to a guide page
    // instead of pausing.
    ASSERT_FALSE(Shows(kPop + "DrawGuidePop(Clone)"));
    Back();
    EXPECT_TRUE(Shows(kPop + "SetPop(Clone)/ReturnBtn")) << "the pause button's settings pop";
    Back();
    EXPECT_FALSE(Shows(kPop + "SetPop(Clone)"));

    // The revive offer's return button gives up the run; the lose pop's goes to the menus.
    Do(Cmd("screen.open", {{"name", "LoseAdsPop"}}));
    // Gives the pop time to settle before the key is pressed.
    Do(Advance(0.5));
    Back();
    EXPECT_FALSE(Shows(kPop + "LoseAdsPop(Clone)"));
    EXPECT_TRUE(Shows(kPop + "LosePop(Clone)"));
    Back();
    // Going back to the menus takes time; only then are both the lose pop and the level's HUD
    // expected to be gone.
    Do(Advance(1));
    EXPECT_FALSE(Shows(kPop + "LosePop(Clone)"));
    EXPECT_FALSE(Shows("Canvas/Hud/HudPanel(Clone)"));
}

TEST_F(BackKeyTest, WhileTypingBackFirstOnlyClosesTheTextField) {
    LogIn();
    Do(Cmd("screen.open", {{"name", "ConversionCodePop"}}));
    Do(Advance(0.5));
    const std::string field = kPop + "ConversionCodePop(Clone)/InputField";
    // Typing leaves the field focused, which is why this pop needs two presses here and only one
    // in the table above.
    Do(Cmd("type", {{"path", field}, {"text", "ABC"}}));
    Back();
    EXPECT_TRUE(Shows(field));
    // Searches the inspect answer as text: npos means that no part of it reports focus, while the
    // line before shows the pop itself is still open.
    EXPECT_EQ(Send(Cmd("inspect", {{"path", field}})).dump().find("\"isFocused\":true"), std::string::npos);
    Back();
    EXPECT_FALSE(Shows(kPop + "ConversionCodePop(Clone)"));
}

}  // namespace
}  // namespace bw
