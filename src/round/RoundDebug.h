#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace bw {

// Debug entry points of the round and the board for the automation driver and
// the command line. Each answers with the fields of a driver reply and throws
// std::invalid_argument, with the reason, for a request it cannot carry out.
class RoundDebug {
public:
    // Starts layer `layer` at level 1 directly, as level selection would.
    static nlohmann::ordered_json StartLayer(int layer);
    // GmChangeBrick on the board being played.
    static nlohmann::ordered_json ChangeBrick(int x, int y, const std::string& spriteType, int lv);
    // The board being played: state, steps and the grid, row by row.
    static nlohmann::ordered_json BoardDump();
};

}  // namespace bw
