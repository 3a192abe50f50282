#pragma once

#include <optional>
#include <string>

namespace bw {

// Answers "what does level N of layer L look like?": one row of "Jsons/LvDif",
// keyed by the decimal id (layer * 100 + level, e.g. "101"). Read-only after
// start-up. Each layer has exactly one row with level 1, which is how the game
// counts layers.
struct LvDifData {
    int id = 0;
    int layer = 0;
    int level = 0;
    int type = 0;                          // 1 = ordinary wave, 2 = boss wave
    int num = 0;                           // monsters in the wave
    std::optional<std::string> monsterId;  // key into the monster table
    int goldReward = 0;                    // coins before talent bonuses
};

}  // namespace bw
