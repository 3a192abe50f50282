#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;

// The refill of the board, pass by pass: a brick falls into the empty cell
// below it, or slides in from the row above beside an obstacle, and every
// empty cell of row 0 gets a new brick. Cells reserved for a merged brick that
// is still due stay empty for it. The board's refill sequence runs the passes;
// this class holds the rules of one pass and the bookkeeping between passes.
class BoardRefill {
public:
    using Grid = BoardGrid<Ref<Brick>>;

    struct Pass {
        bool moved = false;    // a brick moved or was created
        bool gapLeft = false;  // a cell no brick could reach this pass
    };

    // One pass over `grid`; falls take `moveTime`; dropIn(x) creates the new
    // brick of cell (x, 0).
    Pass RunPass(Grid& grid, float moveTime, const std::function<void(int x)>& dropIn) const;

    // A refill is asked for. True when none runs, so the caller starts one;
    // otherwise the running refill goes on with more passes.
    bool Request();
    // The running refill begins a pass: every request made so far is served by it.
    void BeginPass() { _again = false; }
    bool AskedAgain() const { return _again; }
    void Finish() { _running = false; }
    bool IsRunning() const { return _running; }

    void Reserve(BoardCell cell) { _reserved.push_back(cell); }
    void Unreserve(BoardCell cell);
    bool IsReserved(BoardCell cell) const;
    void Clear();

private:
    bool SlideFromSide(Grid& grid, BoardCell cell, float moveTime, Pass& pass) const;

    bool _running = false;
    bool _again = false;
    std::vector<BoardCell> _reserved;
};

}  // namespace bw
