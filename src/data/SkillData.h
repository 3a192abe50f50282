#pragma once

#include <optional>
#include <string>

namespace bw {

// Answers "what does talent level N do and cost?": one row of "Jsons/Skill",
// keyed by the decimal id (talent base id 100/200/300/400 + level).
// Read-only after start-up.
struct SkillData {
    int id = 0;
    // Sprite name under "Art/Skill/"; the talent screen groups a talent's rows by it.
    std::optional<std::string> icon;
    std::optional<std::string> name;
    std::optional<std::string> des;
    int lv = 0;        // 0 = the talent's base row
    double value = 0;  // the effect at this level
    int cost = 0;      // coins to learn the next level
};

}  // namespace bw
