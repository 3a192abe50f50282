#pragma once

#include "board/BoardGrid.h"

namespace bw {

class Brick;
class EliminateManager;

// The player's touches on one board: presses, swipes and releases of bricks,
// the swaps they lead to, and the swap and destroy items they apply while one
// is armed.
class BoardTouch {
public:
    explicit BoardTouch(EliminateManager& board) : _board(board) {}

    bool Press(Brick& brick);
    void Swipe(Brick& brick, BoardDirection direction);
    void Release(Brick& brick);
    // Round state GameRoundOperation: validates and performs the swipe swap.
    void ExchangeBrick();
    void ExchangeSweets(Brick& brick1, Brick& brick2);
    void ChangeBoomCheck(Brick& brick1, Brick& brick2);
    // The swap item's free swap of the board's two picks.
    void ItemChangeBrick();

private:
    void PickForSwapItem(Brick& brick);
    // Exchanges the cells of two bricks and moves both over the board's fillTime.
    void SwapCells(Brick& a, Brick& b);

    EliminateManager& _board;
};

}  // namespace bw
