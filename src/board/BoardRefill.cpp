/*
 * Moves bricks down the grid one row per pass and reports whether anything moved or a gap was
 * left. The grid changes at once, while each brick's move component animates the fall over
 * `moveTime`. Request and the `_again` flag let calls made during a refill join it instead of
 * starting a second one.
 */
#include "board/BoardRefill.h"

#include <algorithm>

#include "board/Brick.h"
#include "board/BrickMove.h"

namespace bw {

bool BoardRefill::Request() {
    if (_running) {
        _again = true;
        return false;
    }
    _running = true;
    return true;
}

// Removes one entry only. If two merges reserved the same cell, it stays reserved until both have
// released it.
void BoardRefill::Unreserve(BoardCell cell) {
    auto it = std::find(_reserved.begin(), _reserved.end(), cell);
    if (it != _reserved.end()) _reserved.erase(it);
}

bool BoardRefill::IsReserved(BoardCell cell) const {
    return std::find(_reserved.begin(), _reserved.end(), cell) != _reserved.end();
}

void BoardRefill::Clear() {
    _reserved.clear();
    _running = _again = false;
}

BoardRefill::Pass BoardRefill::RunPass(Grid& grid, float moveTime,
                                       const std::function<void(int x)>& dropIn) const {
    Pass pass;
    // Going from the bottom up moves each brick at most one row per pass. In a column of 4 with a
    // hole in row 3, rows 2, 1 and 0 each step down, and row 0 is left for a new brick.
    for (int y = grid.height() - 1; y >= 1; --y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (grid.At(x, y) || IsReserved({x, y})) continue;
            Brick* above = grid.At(x, y - 1).Get();
            if (!above) {
                pass.gapLeft = true;
            } else if (above->type == BrickType::NORMAL) {
                grid.Move({x, y - 1}, {x, y});
                above->MovedComponent().Move(x, y, moveTime);
                pass.moved = true;
            } else if (SlideFromSide(grid, {x, y}, moveTime, pass)) {
                pass.moved = true;
            }
        }
    }
    // Runs last, so it also fills the top cells just emptied by falls and slides.
    for (int x = 0; x < grid.width(); ++x) {
        if (grid.At(x, 0) || IsReserved({x, 0})) continue;
        dropIn(x);
        pass.moved = true;
    }
    return pass;
}

// Under an obstacle the nearest plain brick of the row above slides in
// diagonally, looking left before right at each distance; a gap found first
// ends the search (that gap fills from above first).
bool BoardRefill::SlideFromSide(Grid& grid, BoardCell cell, float moveTime, Pass& pass) const {
    for (int i = 1; i < grid.width(); ++i) {
        // For column 2 of 5 the order is 1, 3, 0, 4; columns outside the grid are skipped, and
        // obstacles are passed over.
        for (int sx : {cell.x - i, cell.x + i}) {
            if (sx < 0 || sx > grid.width() - 1) continue;
            Brick* side = grid.At(sx, cell.y - 1).Get();
            if (!side) {
                pass.gapLeft = true;
                return false;
            }
            if (side->type == BrickType::NORMAL) {
                grid.Move({sx, cell.y - 1}, cell);
                side->MovedComponent().Move(cell.x, cell.y, moveTime);
                pass.gapLeft = false;
                return true;
            }
        }
    }
    return false;
}

}  // namespace bw
