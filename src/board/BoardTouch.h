#pragma once

#include "board/BoardGrid.h"

namespace bw {

class Brick;
class EliminateManager;

// The player's touches on one board: presses, swipes and releases of bricks,
// and the swap and destroy items they apply while one is armed.
class BoardTouch {
public:
    explicit BoardTouch(EliminateManager& board) : _board(board) {}

    bool Press(Brick& brick);
    void Swipe(Brick& brick, BoardDirection direction);
    void Release(Brick& brick);
    // The swap item's free swap of the board's two picks.
    void ItemChangeBrick();

private:
    void PickForSwapItem(Brick& brick);

    EliminateManager& _board;
};

}  // namespace bw
