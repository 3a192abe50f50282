#pragma once

#include <nlohmann/json.hpp>

namespace bw {

// Debug entry points of the battle for the automation driver. Each answers
// with the fields of a driver reply and throws std::invalid_argument, with the
// reason, for a request it cannot carry out.
class BattleDebug {
public:
    // The round, every live monster, every registered tower and every projectile.
    static nlohmann::ordered_json Dump();
    // Ends the player's turn at once: no steps left, the battle begins.
    static nlohmann::ordered_json Start();
};

}  // namespace bw
