#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;

// A board is stuck when no three plain bricks on it share sprite type and
// level, wherever they lie: then no swap can ever merge. The plain level-0
// bricks are dealt new sprite types until it is not stuck, unless fewer than
// three of them are left to deal.
class StuckBoard {
public:
    using Grid = BoardGrid<Ref<Brick>>;

    // True when three of `normals` share sprite type and level.
    static bool HasThreeAlike(const std::vector<Brick*>& normals);
    // One round of dealing: false when the board is not stuck or cannot be
    // dealt anew; true when the level-0 bricks got new sprite types from `randomType`.
    static bool DealAgain(const Grid& grid, const std::function<std::string()>& randomType);
};

}  // namespace bw
