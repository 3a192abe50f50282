// The string table, the language choice and the player's own settings, as the
// menus show them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuFixture.h"
#include "data/GameSettings.h"
#include "data/SkillDataManager.h"
#include "data/TalentTexts.h"
#include "data/Texts.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/UIManager.h"

namespace bw {
namespace {

// Counts the places where Format puts a value. The search goes on two characters after each find,
// past the whole mark: "{} · {}" gives 2, and a text without marks gives 0.
size_t Marks(std::string_view text) {
    size_t count = 0;
    for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++count;
    return count;
}

TEST(Texts, EveryEntryHasBothLanguagesWithTheSameValuesAndAKeyOfItsOwn) {
    std::set<std::string> keys;
    for (const TextEntry& entry : Texts::All()) {
        SCOPED_TRACE(entry.key);
        // The insert reports false when the key is already in the set, which is how a duplicate is
        // found.
        EXPECT_TRUE(keys.insert(entry.key).second) << "a second entry with this key";
        EXPECT_STRNE(entry.chinese, "");
        EXPECT_STRNE(entry.english, "");
        // Values go in by position, so a language with fewer marks would drop a value and one with
        // more would show a bare {} to the player.
        EXPECT_EQ(Marks(entry.chinese), Marks(entry.english)) << "both must show the same values";
        // The addresses are compared: looking up a key must lead to this very entry of the table
        // and not to another with equal texts.
        EXPECT_EQ(Texts::Find(entry.key), &entry);
    }
    EXPECT_EQ(Texts::Find("no.such.key"), nullptr);
}

TEST(Texts, FormatPutsTheValuesInOrderAndLeavesMarksWithoutOne) {
    EXPECT_EQ(Texts::Format("第{}关", {"3"}), "第3关");
    EXPECT_EQ(Texts::Format("{} · {}", {"a", "b"}), "a · b");
    // Too few values leave the later marks as they are, and the next case shows the opposite: a
    // value without a mark is dropped and the text stays unchanged.
    EXPECT_EQ(Texts::Format("{} and {}", {"a"}), "a and {}");
    EXPECT_EQ(Texts::Format("none", {"a"}), "none");
}

TEST(Texts, TheSystemLocaleChoosesTheLanguageUntilThePlayerDoes) {
    // An empty locale, C and POSIX name no language, so they give Chinese, as does zh with either
    // region. The other languages listed give English. The endings cover an encoding, a modifier
    // after @ and a hyphen in place of the underscore.
    const std::pair<const char*, Language> cases[] = {
        {"", Language::Chinese},           {"C", Language::Chinese},
        {"C.UTF-8", Language::Chinese},    {"POSIX", Language::Chinese},
        {"zh_CN.UTF-8", Language::Chinese}, {"zh_TW", Language::Chinese},
        {"en_US.UTF-8", Language::English}, {"en", Language::English},
        {"de_DE@euro", Language::English},  {"fr-FR", Language::English},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(GameSettings::FromLocale(locale), language) << locale;
}

class TextsMenuTest : public test::MenuTest {
protected:
    // Instances carry the template's name with "(Clone)" after it, so these paths find the opened
    // screens and not the templates.
    static constexpr const char* kMenu = "Canvas/Dlg/OpenDlg(Clone)";
    static constexpr const char* kPop = "Canvas/Pop/SetPop(Clone)";
    void OpenSettings() {
        UIManager::Instance().LoadPop("SetPop");
        // Gives the pop time for its opening motion before a test reads or taps it.
        Seconds(0.3f);
    }
};

// Chinese comes from the talent table itself; the English is put together from
// the string table the same way, so putting the Chinese together must give the
// table's own texts back.
TEST_F(TextsMenuTest, TalentTextsAreMadeTheWayTheTalentTableMakesThem) {
    Launch();
    const auto& rows = SkillDataManager::Instance().dataDic;
    // With an empty table the loop below would pass without having compared anything.
    ASSERT_FALSE(rows.empty());
    for (const auto& [key, row] : rows) {
        SCOPED_TRACE(key);
        const SkillData* next = SkillDataManager::Instance().Find(std::to_string(row.id + 1));
        // A row may have no name or description; the composed text must then be empty too.
        EXPECT_EQ(TalentTexts::ComposedName(row, Language::Chinese), row.name.value_or(""));
        EXPECT_EQ(TalentTexts::ComposedDescription(row, next, Language::Chinese), row.des.value_or(""));
        // The table holds no English to compare with, so each row is only checked for marks left
        // without a value. One full sentence is compared word for word after the loop.
        EXPECT_EQ(TalentTexts::Description(row, next, Language::English).find("{}"), std::string::npos);
    }
    const SkillData* base = SkillDataManager::Instance().Find("200");
    // The row is dereferenced on the next line, so the test has to stop here when it is not found.
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(TalentTexts::Description(*base, SkillDataManager::Instance().Find("201"), Language::English),
              "Not learned yet: Towers fire 5% faster");
}

TEST_F(TextsMenuTest, TheLanguageButtonRedrawsTheOpenScreensAndTheChoiceIsKept) {
    Launch();
    EXPECT_EQ(TextOf(std::string(kMenu) + "/Title"), "砖块浪潮");
    OpenSettings();
    EXPECT_EQ(TextOf(std::string(kPop) + "/Title/Text"), "设置");
    Tap(std::string(kPop) + "/LanguageBtn");
    // The labels are read one frame after the tap, which gives them the time to redraw. Both the
    // menu behind and the pop in front must have changed, not only the screen that was tapped.
    Frames(1);
    EXPECT_EQ(TextOf(std::string(kMenu) + "/Title"), "Brickwave");
    EXPECT_EQ(TextOf(std::string(kMenu) + "/GameStart/Text"), "Play");
    EXPECT_EQ(TextOf(std::string(kMenu) + "/GameStart/TextShadow"), "Play") << "the shadow follows";
    EXPECT_EQ(TextOf(std::string(kPop) + "/Title/Text"), "Settings");
    EXPECT_EQ(TextOf(std::string(kPop) + "/LanguageBtn/Text"), "Language: English");
    EXPECT_EQ(Prefs::GetString(GameSettings::kLanguageKey), "en");

    Relaunch();
    EXPECT_EQ(TextOf(std::string(kMenu) + "/Title"), "Brickwave") << "the choice survives a restart";
    OpenSettings();
    // English is the stored choice by now, so the same button must lead back to Chinese: it
    // switches between the two.
    Tap(std::string(kPop) + "/LanguageBtn");
    Frames(1);
    EXPECT_EQ(TextOf(std::string(kMenu) + "/Title"), "砖块浪潮");
}

TEST_F(TextsMenuTest, ThePlayersSwitchesAreCommittedAndSurviveARestart) {
    Launch();
    OpenSettings();
    // The names serve as the paths of the switches in the pop. Each must be off before its tap, or
    // the tap would turn it off and the checks after the loop would fail for another reason.
    for (const char* row : {"ReducedMotion", "LargerText", "HighContrast"}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(At(std::string(kPop) + "/" + row).GetComponent<Toggle>()->isOn());
        Tap(std::string(kPop) + "/" + row);
    }
    EXPECT_TRUE(GameSettings::Instance().reducedMotion());
    EXPECT_TRUE(GameSettings::Instance().highContrast());
    EXPECT_EQ(At("Canvas").GetComponent<Canvas>()->textScale, GameSettings::kLargerTextScale)
        << "larger text shows at once";

    // Opening the stores again drops what is held in memory, so the values after the relaunch can
    // only come from what the switches had committed.
    OpenStores();  // read back from the disk
    Relaunch();
    EXPECT_TRUE(GameSettings::Instance().reducedMotion());
    EXPECT_TRUE(GameSettings::Instance().largerText());
    EXPECT_TRUE(GameSettings::Instance().highContrast());
    EXPECT_EQ(At("Canvas").GetComponent<Canvas>()->textScale, GameSettings::kLargerTextScale);
    OpenSettings();
    EXPECT_TRUE(At(std::string(kPop) + "/LargerText").GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(At(std::string(kPop) + "/AudioSet").GetComponent<Toggle>()->isOn())
        << "music and sound are not kept: on at every start";
}

TEST_F(TextsMenuTest, WithReducedMotionAPopFadesInWithoutGrowing) {
    Launch();
    // The setting is stored after Launch but before the pop is loaded, so this also shows that a
    // pop goes by the setting as it stands when it opens.
    Prefs::SetInt(GameSettings::kReducedMotionKey, 1);
    UIManager::Instance().LoadPop("SetPop");
    // Three frames are enough for the fade to have begun and too few for it to end. Only in
    // between can the test tell a fade from a pop that appears at once, and a scale of 1 there
    // rules out growing.
    Frames(3);
    GameObject& pop = At(kPop);
    auto* group = pop.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1) << "still fading in";
    EXPECT_EQ(pop.transform().localScale().x, 1);
    EXPECT_EQ(group->motionScale, 1);
}

}  // namespace
}  // namespace bw
