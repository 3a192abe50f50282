#pragma once

#include <optional>
#include <string>

namespace bw {

// Answers "how strong is a brick of this kind at this level?": one row of the
// table "Jsons/Bricks", keyed by Id ("row_2" = sprite type + "_" + level).
// Read-only after start-up. Absent members read as 0 / no text.
struct BricksData {
    std::optional<std::string> Id;
    // "row", "column", "slow", "3by3" or "treasure"; anything else is no tower.
    std::optional<std::string> Type;
    int Damage = 0;  // per hit of an attacking tower
    double Cd = 0;   // seconds between two attacks
    // Slowing towers: fraction of speed taken away; treasure: steps granted (cut to int).
    double EffectValue = 0;
    int Lv = 0;
};

}  // namespace bw
