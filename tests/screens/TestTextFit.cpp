// Every text of the string table, in English and with larger text, fits the box
// it is shown in on a 540 x 960 screen: laid out with the game's font and line
// breaking, no line is wider than its box and the lines are no taller than it.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/GameSettings.h"
#include "data/SkillDataManager.h"
#include "data/TalentTexts.h"
#include "data/Texts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Screen.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LocalText.h"
#include "app/ServiceSetup.h"

namespace bw {
namespace {

using enum TextId;

// One text a label may show, with the values for its marks. The constructor is left implicit so
// that the table below can write a text as its id in braces, with the values only where it needs
// them.
struct Shown {
    Shown(TextId id, std::vector<std::string> values = {}) : id(id), values(std::move(values)) {}  // NOLINT
    TextId id;
    // These go into the {} marks in order. They are chosen as long as the game can make them,
    // since a shorter value could hide a text that spills.
    std::vector<std::string> values;
};

// Labels whose text the screens choose at run time, with every text they can
// show and values as long as they get. The label is named by its template and
// its path in it.
const std::map<std::pair<std::string, std::string>, std::vector<Shown>> kChosenTexts{
    {{"Prefabs/UI/Hud/Hud", "Str/StrTimeInfo/Time"}, {{StaminaCountdown, {"300"}}, {StaminaFull}}},
    {{"Prefabs/UI/Hud/HudPanel", "ProgressGroup/Text"}, {{HudLevel, {"10"}}}},
    {{"Prefabs/UI/Slot/FirstLvSlot", "LvText"},
     {{Chapter1}, {Chapter2}, {Chapter3}, {Chapter4}, {Chapter5}, {Chapter6}, {Chapter7}, {Chapter8}, {Chapter9},
      {Chapter10}}},
    {{"Prefabs/UI/Guide/Banner", "Title"}, {{WaveComing}, {LevelHeld, {"10"}}}},
    {{"Prefabs/UI/Slot/FirstLvSlot", "State"}, {{ChapterLocked}, {ChapterCleared}, {ChapterStart}}},
    {{"Prefabs/UI/Slot/SkillSlot", "Lv"}, {{TalentLevel, {"6"}}}},
    {{"Prefabs/UI/Slot/SkillSlot", "MaxLv"}, {{TalentMaxLevel}}},
    {{"Prefabs/UI/Pop/ItemPop", "Title/Text"}, {{ItemDestroyName}, {ItemChangeName}}},
    {{"Prefabs/UI/Pop/ItemPop", "Des"}, {{ItemDestroyDes}, {ItemChangeDes}}},
    {{"Prefabs/UI/Pop/ItemPop", "Count"}, {{ItemOwned, {"99"}}}},
    {{"Prefabs/UI/Pop/ItemToast", "Text"}, {{ItemPickDestroy}, {ItemPickChange}}},
    {{"Prefabs/UI/Pop/WinPop", "GoldGroup/Text"}, {{CoinsGained, {"9999"}}}},
    {{"Prefabs/UI/Pop/LosePop", "GoldGroup/Text"}, {{CoinsGained, {"9999"}}}},
    {{"Prefabs/UI/Pop/DailyRewardPop", "Text"}, {{DailyPick}, {DailyDestroy}, {DailyChange}, {DailyCoins}}},
    {{"Prefabs/UI/Slot/AddStep", "Text"}, {{Combo, {"9"}}}},
    {{"Prefabs/UI/Pop/StartupErrorPop", "Panel/Title"}, {{CannotStart}}},
    {{"Prefabs/UI/Pop/StartupErrorPop", "Panel/Message"}, {{DataDamaged, {"Jsons/Bricks"}}}},
    {{"Prefabs/UI/Pop/BossBanner", "Ribbon/Text"},
     {{BossWolfKing}, {BossTreant}, {BossBoneKing}, {BossOrchid}, {BossSkullLord}, {BossDemonLord}, {BossGeneric}}},
    {{"Prefabs/UI/Pop/Toast", "Text"},
     {{ItemUsesPerRun}, {ItemNoneLeft}, {ItemNotNow}, {Reshuffle}, {Revived}, {NotEnoughCoins}, {TalentUpgraded}, {TalentNotSaved},
      {DailyAllClaimed}, {CodeWrong}, {CodeUsed}, {CodeDone}, {StaminaClaimed}, {RateCoins}, {SaveRestored},
      {AdCooldown, {"30"}}, {LoginVerified}, {MinorHours}, {MinorTimeUsed}, {ChapterLockedWhy, {"10"}}}},
};

// Shown only inside the talent texts, which are measured whole.
const std::set<TextId> kTalentParts{
    TalentHpName, TalentSpeedName, TalentSlowName, TalentCoinName, TalentTier1, TalentTier2,
    TalentTier3,  TalentTier4,     TalentTier5,    TalentTier6,    TalentWithTier, TalentUnlearned,
    TalentHpDes,  TalentSpeedDes,  TalentSlowDes,  TalentCoinDes,  TalentMaxed};

// The bool says whether larger text is on. Only the TEST_P body reads it, which is why the TEST_F
// case can share this fixture; a call to GetParam from a shared helper would stop that case, as it
// has no parameter.
class TextFitTest : public test::MenuTest, public ::testing::WithParamInterface<bool> {
protected:
    TextFitTest() {
        // The size is set here, before a test calls Launch, so that the screens are laid out for
        // it when their boxes are measured.
        Screen::SetSize(540, 960);
        ServiceSetup::RegisterTemplates(engine().templates());
        std::string error;
        // A constructor cannot use ASSERT, which returns from the function, so a font library that
        // does not open is recorded as a failure and the test goes on.
        EXPECT_TRUE(_fonts.Open(error)) << error;
    }

    // Empty when `text` fits the label's box; else what spills.
    std::string Spill(const Text& label, const std::string& text) {
        // A label that cannot be measured gives back a reason as well, so it fails the test
        // instead of passing as a text that fits.
        const RectTransform* rect = label.rectTransform();
        if (!rect) return "no rectangle";
        const Rect box = rect->WorldRect();
        const float scale = GameSettings::Instance().textScale();
        // The font size in whole pixels: the label's size times its vertical scale on screen times
        // the player's text scale. Size 45 at a scale of 0.5 and a text scale of 1 gives 22.5,
        // rounded to 23. The absolute value keeps the size positive for a label that is flipped
        // upside down.
        const int pixels =
            static_cast<int>(std::lround(label.fontSize * std::fabs(rect->lossyScale().y) * scale));
        TTF_Font* font = _fonts.Get(pixels, label.bold);
        if (!font) return "no font";
        // The view is copied into a string because SDL_ttf needs text that ends in a zero byte,
        // and a line cut out of a longer text has none. Only the width is used; the height is
        // worked out from the font's line skip further down.
        auto measure = [&](std::string_view line) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h);
            return static_cast<float>(w);
        };
        // Only a label that wraps may be broken to the width of its box. Otherwise a long line
        // stays long, and the width check below reports it.
        const bool wrap = label.horizontalOverflow == Text::Overflow::Wrap;
        // Breaking allows half a pixel over the box and the check after it allows a whole one, so
        // rounding alone never makes a line that was just let in count as spilling.
        std::vector<std::string> lines = TextLayout::BreakLines(text, box.width + 0.5f, wrap, measure);
        std::string spill;
        for (const std::string& line : lines)
            if (measure(line) > box.width + 1)
                spill += "\"" + line + "\" is " + std::to_string(measure(line)) + " px wide in " +
                         std::to_string(box.width) + "; ";
        // The last line counts with its font size and each line before it with a full line skip.
        // Three lines of a 20 px font with a skip of 24 and a spacing of 1 take 2 * 24 + 20 = 68
        // px, which still passes in a box 67 px tall.
        const float height = static_cast<float>(lines.size() - 1) * TTF_FontLineSkip(font) * label.lineSpacing +
                             static_cast<float>(pixels);
        // With no lines at all the unsigned size minus one has wrapped round to a huge number, so
        // the height means nothing and must not be compared.
        if (!lines.empty() && height > box.height + 1)
            spill += std::to_string(lines.size()) + " lines are " + std::to_string(height) + " px tall in " +
                     std::to_string(box.height);
        return spill;
    }

    void Check(const std::string& where, const Text& label, TextId id, const std::vector<std::string>& values) {
        // The id is noted before the text is measured. A text that spills is then reported once,
        // for its box, and not a second time as a text that no box shows.
        _measured.insert(id);
        const std::string text = Texts::Format(id, values);
        if (std::string spill = Spill(label, text); !spill.empty())
            ADD_FAILURE() << where << " [" << Texts::Entry(id).key << "]: " << spill;
    }

    // Talent texts are put together from several entries and the talent's row, so they cannot go
    // through Check, which formats a single entry. Each row is tried in the same two labels of the
    // one slot.
    void CheckTalents(const std::string& where, GameObject& slot) {
        const Language language = GameSettings::Instance().language();
        auto* title = slot.FindChild("Title")->GetComponent<Text>();
        auto* des = slot.FindChild("Des")->GetComponent<Text>();
        for (const auto& [key, row] : SkillDataManager::Instance().dataDic) {
            // The next level is the row whose id is one higher: for row 200 the key is "201". The
            // description needs it along with the row itself.
            const SkillData* next = SkillDataManager::Instance().Find(std::to_string(row.id + 1));
            for (auto [label, text] : {std::pair{title, TalentTexts::Name(row, language)},
                                       std::pair{des, TalentTexts::Description(row, next, language)}})
                if (std::string spill = Spill(*label, text); !spill.empty())
                    ADD_FAILURE() << where << " talent " << key << ": " << spill;
        }
        // These entries are only ever pieces of the texts measured above, so they are noted here
        // as a group; without this the English test would report them as shown in no box.
        _measured.insert(kTalentParts.begin(), kTalentParts.end());
    }

    // Every label of every screen template.
    void CheckEveryScreen() {
        ForEachScreenTemplate([&](const std::string& path, GameObject& screen) {
            std::vector<Text*> labels;
            screen.GetComponentsInChildren<Text>(labels, true);
            // The table of chosen texts goes before a label's own LocalText, since the screen
            // replaces what the label starts with. A label with neither is passed over. If it does
            // show an entry of the string table, the English test reports that entry, unless
            // another label was measured with it.
            for (Text* label : labels) {
                const std::string inside = PathIn(screen, label->gameObject());
                const std::string where = path + ":" + inside;
                auto chosen = kChosenTexts.find({path, inside});
                if (chosen != kChosenTexts.end())
                    for (const Shown& shown : chosen->second) Check(where, *label, shown.id, shown.values);
                else if (auto* local = label->GetComponent<LocalText>())
                    Check(where, *label, local->id(), {});
            }
            // The slot's level labels are covered by the table above; its title and description
            // are filled from the talent rows and need this extra pass.
            if (path == "Prefabs/UI/Slot/SkillSlot") CheckTalents(path, screen);
        });
    }

    FontLibrary _fonts;
    // The ids measured so far, filled by Check and CheckTalents. Each test gets a fixture of its
    // own, so what one run measured never counts for another.
    std::set<TextId> _measured;
};

TEST_P(TextFitTest, EveryTextFitsItsBoxOnEveryScreen) {
    const bool larger = GetParam();
    // Language and text size are stored before Launch, as if chosen in an earlier run, so the
    // screens are built with them from the start.
    Prefs::SetString(GameSettings::kLanguageKey, "en");
    if (larger) Prefs::SetInt(GameSettings::kLargerTextKey, 1);
    Launch();
    CheckEveryScreen();
    // This catches an entry that was added without a place to measure it. Such an entry needs a
    // LocalText in a template, a line in kChosenTexts or, for a piece of a talent text, one in
    // kTalentParts.
    for (const TextEntry& entry : Texts::All())
        EXPECT_TRUE(_measured.count(entry.id)) << entry.key << " is shown in no box the test knows";
}

// No language is stored here, so the game uses the one it picks when the player has not chosen.
// The search for unmeasured entries is not repeated, since the same walk over the same labels
// notes the same ids.
TEST_F(TextFitTest, ChineseWithLargerTextFitsToo) {
    Prefs::SetInt(GameSettings::kLargerTextKey, 1);
    Launch();
    CheckEveryScreen();
}

// Both text sizes run as separate tests, and the names end in PlainText or LargerText instead of 0
// or 1, so a failure shows which size spilled.
INSTANTIATE_TEST_SUITE_P(English, TextFitTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LargerText" : "PlainText"; });

}  // namespace
}  // namespace bw
