/*
 * Picks or builds the name and description of a talent row. Chinese uses the row's own text when
 * it has one; otherwise the text is composed from string table patterns. Both composed forms
 * choose their wording through TalentOf, and the numbers come from the row's value.
 */
#include "data/TalentTexts.h"

#include <array>
#include <cmath>

#include "data/Texts.h"

namespace bw {

namespace {

struct Talent {
    TextId name;
    TextId effect;
    bool percent;  // the value is a share, shown as a percentage
};

// By talent base id: 100 hit points, 200 tower speed, 300 monster slowing, 400 coins.
Talent TalentOf(int id) {
    // Integer division maps a whole group to its talent: 200 and 203 both give 2. Ids outside the
    // 200s, 300s and 400s get the hit point texts.
    switch (id / 100) {
        case 2:
            return {TextId::TalentSpeedName, TextId::TalentSpeedDes, true};
        case 3:
            return {TextId::TalentSlowName, TextId::TalentSlowDes, true};
        case 4:
            return {TextId::TalentCoinName, TextId::TalentCoinDes, true};
        default:
            return {TextId::TalentHpName, TextId::TalentHpDes, false};
    }
}

std::string Effect(const SkillData& row, Language language) {
    Talent talent = TalentOf(row.id);
    // A share of 0.15 is shown as 15. Rounding matters because 0.29 * 100 falls just below 29 in
    // double precision, and truncating would show 28.
    double shown = talent.percent ? row.value * 100 : row.value;
    return Texts::Format(Texts::Get(talent.effect, language), {std::to_string(std::lround(shown))});
}

}  // namespace

std::string TalentTexts::ComposedName(const SkillData& row, Language language) {
    static constexpr std::array kTiers{TextId::TalentTier1, TextId::TalentTier2, TextId::TalentTier3,
                                       TextId::TalentTier4, TextId::TalentTier5, TextId::TalentTier6};
    std::string name = Texts::Get(TalentOf(row.id).name, language);
    // Level 0 has no tier and there are six tier names, so other levels get the bare name.
    if (row.lv < 1 || row.lv > static_cast<int>(kTiers.size())) return name;
    const char* tier = Texts::Get(kTiers[static_cast<size_t>(row.lv - 1)], language);
    // Row 203 with level 3 reads "Haste · Expert" in English.
    return Texts::Format(Texts::Get(TextId::TalentWithTier, language), {name, tier});
}

std::string TalentTexts::ComposedDescription(const SkillData& row, const SkillData* next, Language language) {
    // An unlearned talent shows what the next row would give, not the base row's own value. A base
    // row with no next row is described as maxed below.
    if (row.lv == 0 && next)
        return Texts::Format(Texts::Get(TextId::TalentUnlearned, language), {Effect(*next, language)});
    if (!next) return Texts::Format(Texts::Get(TextId::TalentMaxed, language), {Effect(row, language)});
    return Effect(row, language);
}

std::string TalentTexts::Name(const SkillData& row, Language language) {
    if (language == Language::Chinese && row.name) return *row.name;
    return ComposedName(row, language);
}

std::string TalentTexts::Description(const SkillData& row, const SkillData* next, Language language) {
    if (language == Language::Chinese && row.des) return *row.des;
    return ComposedDescription(row, next, language);
}

}  // namespace bw
