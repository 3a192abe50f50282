#pragma once

#include <string>

#include "data/GameSettings.h"
#include "data/SkillData.h"

namespace bw {

// The talent screen's name and line of a talent row. In Chinese they are the
// talent table's own texts; in another language they are put together from the
// string table the way the table's texts are made: the talent, its tier (its
// level), its effect, "not learned yet" on the base row and "max" on the last.
struct TalentTexts {
    static std::string Name(const SkillData& row, Language language);
    // `next` is the talent's next row, null on its last one.
    static std::string Description(const SkillData& row, const SkillData* next, Language language);

    static std::string ComposedName(const SkillData& row, Language language);
    static std::string ComposedDescription(const SkillData& row, const SkillData* next, Language language);
};

}  // namespace bw
