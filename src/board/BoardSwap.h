#pragma once

#include "board/BoardGrid.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;

// The rules of a swap over the grid alone: whether the pressed brick may
// swap toward a cell, and the exchange of two bricks' cells.
class BoardSwap {
public:
    using Grid = BoardGrid<Ref<Brick>>;

    struct Check {
        const char* refusal = nullptr;  // the diagnostic line of a refused swap; null when it may swap
        Brick* target = nullptr;        // the brick in the cell swiped toward, of any kind
    };
    // A swipe of `pressed` toward the cell `to`: the target must be a plain
    // brick inside the grid and a side neighbour of the pressed one.
    static Check Toward(const Grid& grid, const Brick* pressed, Vec2 to);
    // Exchanges the cells of two bricks and moves both there over `moveTime`.
    static void Exchange(Grid& grid, Brick& a, Brick& b, float moveTime);
};

}  // namespace bw
