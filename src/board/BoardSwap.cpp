/*
 * Judges a swap by grid position alone and, as a separate step the caller must order, exchanges
 * the two grid entries and starts both moves.
 */
#include "board/BoardSwap.h"

#include "board/Brick.h"
#include "board/BrickMove.h"

namespace bw {

BoardSwap::Check BoardSwap::Toward(const Grid& grid, const Brick* pressed, Vec2 to) {
    // Tested on the floats, before the casts: -0.5 would truncate to 0 and pass as the first
    // column.
    if (to.x < 0 || to.y < 0 || to.x >= static_cast<float>(grid.width()) ||
        to.y >= static_cast<float>(grid.height()))
        return {"坐标点不在，无法交换", nullptr};
    Brick* target = grid.At(static_cast<int>(to.x), static_cast<int>(to.y)).Get();
    if (!target) return {"位置是空的", nullptr};
    if (target->type != BrickType::NORMAL) return {"不是正常砖块，无法交换", target};
    if (!pressed || !Grid::AreNeighbours({pressed->x, pressed->y}, {target->x, target->y}))
        return {"不是相邻砖块，无法交换", target};
    return {nullptr, target};
}

void BoardSwap::Exchange(Grid& grid, Brick& a, Brick& b, float moveTime) {
    // Copied up front because starting a move rewrites a brick's x and y.
    int x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    grid.Set(x1, y1, &b);
    grid.Set(x2, y2, &a);
    a.MovedComponent().Move(x2, y2, moveTime);
    b.MovedComponent().Move(x1, y1, moveTime);
}

}  // namespace bw
