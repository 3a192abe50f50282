#pragma once

#include <optional>

#include "board/BoardGrid.h"

namespace bw {

class EliminateManager;

// Answers "which swipe would make a run now?" for the hints on the board: a
// swap of two neighbouring plain bricks of different kinds after which a run
// of three or more goes through one of them. Of those, the one that lines up
// the most bricks; on equal counts the first from the top left, so the same
// board always gets the same hint.
struct SwapHint {
    BoardCell a, b;

    static std::optional<SwapHint> Find(const EliminateManager& board);
};

}  // namespace bw
