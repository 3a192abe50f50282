#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// Adds the final quit itself, so callers list only the steps before it.
std::string Script(const Lines& lines) {
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    return input + R"({"cmd":"quit"})" + "\n";
}

// The path goes into the JSON text without escaping, so it must not contain quotes or backslashes.
std::string Click(const std::string& path) { return R"({"cmd":"click","path":")" + path + R"("})"; }
std::string Advance(double seconds) {
    return R"({"cmd":"advance","seconds":)" + std::to_string(seconds) + "}";
}
std::string Get(const std::string& key) { return R"({"cmd":"prefs.get","key":")" + key + R"("})"; }

std::vector<nlohmann::json> Answers(const std::string& out) {
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') answers.push_back(nlohmann::json::parse(line));
    return answers;
}

// The last value read of a preference.
int ValueOf(const std::vector<nlohmann::json>& answers, const std::string& key) {
    // Later answers replace earlier ones, and -1 means that the key was never answered with a
    // value.
    int value = -1;
    for (const auto& a : answers)
        if (a.value("key", "") == key) value = a.value("value", -1);
    return value;
}

// Names each command that failed and shows the start of the output, since one missed click usually
// makes later ones fail too.
void ExpectAllOk(const std::vector<nlohmann::json>& answers, const std::string& out) {
    for (const auto& a : answers)
        EXPECT_TRUE(a.value("ok", false)) << a.dump() << "\n" << out.substr(0, 4000);
}

std::string ArgsFor(const test::TempDir& data) {
    return "--headless --drive --seed 7 --data-dir " + data.path().string() + " --assets " + BW_TEST_ASSETS;
}

// Consent and login by the login panel's buttons and the account sheet, after `first`.
Lines LoggedIn(Lines first = {}) {
    const std::string login = "Canvas/Pop/LoginPanel(Clone)/";
    for (const std::string& line :
         Lines{R"({"cmd":"frames","n":5})", Click(login + "Toggle"), R"({"cmd":"frames","n":5})",
               Click(login + "LoginBtn"), R"({"cmd":"frames","n":2})",
               Click("SdkAccountSheet/Panel/LoginBtn"), R"({"cmd":"frames","n":60})"})
        first.push_back(line);
    return first;
}

// A new player's first session and the next day's start, by the real buttons
// only: consent and login, the main menu, layer 1 played to its win, the talent
// screen buying a level with the coins won; then, logged in, the daily reward.
TEST(MenusEndToEnd, FromAFreshDataFolderToATalentAndTheDailyReward) {
    test::TempDir data;
    const std::string args = ArgsFor(data);
    const std::string menu = "Canvas/Dlg/OpenDlg(Clone)/";
    Lines first = LoggedIn({R"({"cmd":"seed","seed":7})"});
    for (const std::string& line :
         Lines{Click(menu + "GameStart"), R"({"cmd":"frames","n":30})",
               Click("Canvas/Dlg/FirstLvSelectDlg(Clone)/Scroll View/Viewport/Content/FirstLvSlot(Clone)"),
               R"({"cmd":"frames","n":30})", Click("Canvas/Pop/GuidePop(Clone)/Close"),
               R"({"cmd":"frames","n":30})", Click("Canvas/Pop/DrawGuidePop(Clone)/Close"),
               R"({"cmd":"frames","n":30})"})
        first.push_back(line);
    // Strong towers along the bottom row, which the swaps never reach, hold every
    // wave of the layer, so the scripted swaps win it; placed once the opening
    // cascades have settled.
    first.push_back(Advance(3));
    for (int x : {0, 2, 4, 6})
        first.push_back(R"({"cmd":"board.change","x":)" + std::to_string(x) +
                        R"(,"y":5,"spriteType":"column","lv":8})");
    // Five levels of swaps on one row; the seed makes the board the same every run.
    for (int round = 0; round < 6; ++round) {
        for (int swap = 0; swap < 6; ++swap) {
            first.push_back(R"({"cmd":"swipe","from":[300,900],"to":[450,900],"frames":10})");
            first.push_back(Advance(3));
        }
        first.push_back(Advance(8));
    }
    for (const std::string& line :
         Lines{Get("PlayerCoin"), Click("Canvas/Pop/WinPop(Clone)/Return"), Advance(1),
               Click("Canvas/Dlg/FirstLvSelectDlg(Clone)/ReturnBtn"), Advance(1), Click(menu + "SkillBtn"),
               Advance(1),
               Click("Canvas/Pop/SkillPop(Clone)/Scroll View/Viewport/Content/SkillSlot(Clone)/Learn"),
               Advance(1), Get("PlayerCoin"), Get("CurrentMaxLayerNum")})
        first.push_back(line);
    test::RunResult played = test::RunGame(args, Script(first));
    ASSERT_EQ(played.exitCode, 0) << played.out.substr(0, 4000);
    auto answers = Answers(played.out);
    ExpectAllOk(answers, played.out);
    EXPECT_EQ(ValueOf(answers, "CurrentMaxLayerNum"), 2) << "layer 1 won, layer 2 open";
    EXPECT_EQ(ValueOf(answers, "PlayerCoin"), 0) << "the 80 coins won bought the first hit-point level";
    std::ifstream talents(data.path() / "JsonData" / "SkillData.json");
    std::string saved((std::istreambuf_iterator<char>(talents)), {});
    EXPECT_NE(saved.find(R"("100":{"Id":100,"Lv":1})"), std::string::npos) << saved;

    // The next start restores the login, so the menu offers the day's reward.
    const std::string daily = "Canvas/Pop/DailyRewardPop(Clone)/";
    Lines second{R"({"cmd":"frames","n":60})", Advance(8), Click(daily + "Box3"),
                 Click(daily + "Close"),       Advance(1), Get("PlayerCoin"),
                 Get("IsRestartTime")};
    test::RunResult next = test::RunGame(args, Script(second));
    ASSERT_EQ(next.exitCode, 0) << next.out.substr(0, 4000);
    answers = Answers(next.out);
    ExpectAllOk(answers, next.out);
    EXPECT_EQ(ValueOf(answers, "PlayerCoin"), 500);
    EXPECT_EQ(ValueOf(answers, "IsRestartTime"), 0);
}

// The stamina pop closes itself before its video plays: from that moment it is gone from
// the pop layer (not found there, its buttons out of reach) while its picture fades, and
// the reward reaches the profile with no pop listed.
TEST(MenusEndToEnd, TheStaminaPopIsGoneFromThePopLayerBeforeItsVideoPlays) {
    test::TempDir data;
    const std::string pop = "Canvas/Pop/AddStrPop(Clone)";
    Lines steps = LoggedIn();
    const size_t reward = steps.size() + 4;
    for (const std::string& line :
         Lines{R"({"cmd":"sdk.video","autoClose":true,"videoSeconds":0.5})",
               Click("Canvas/Hud/Hud(Clone)/Str/StrAddBtn"), R"({"cmd":"frames","n":30})", Get("Strength"),
               Click(pop + "/Reward"), R"({"cmd":"find","path":")" + pop + R"("})",
               R"x({"cmd":"find","name":"AddStrPop(Clone)"})x", Click(pop + "/Close"), Advance(3),
               Get("Strength")})
        steps.push_back(line);
    test::RunResult run = test::RunGame(ArgsFor(data), Script(steps));
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 4000);
    auto answers = Answers(run.out);
    ASSERT_EQ(answers.size(), steps.size() + 1) << run.out.substr(0, 4000);
    EXPECT_TRUE(answers[reward].value("ok", false)) << answers[reward];
    EXPECT_EQ(answers[reward + 1]["found"], false) << "no longer in the pop layer";
    for (const auto& path : answers[reward + 2]["paths"])
        EXPECT_FALSE(path.get<std::string>().starts_with("Canvas/Pop/")) << path;
    EXPECT_FALSE(answers[reward + 3].value("ok", true)) << "its buttons are out of reach";
    EXPECT_EQ(answers[reward + 5]["value"].get<int>(), answers[reward - 1]["value"].get<int>() + 5);
}

}  // namespace
}  // namespace bw
