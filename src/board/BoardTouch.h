#pragma once

#include "board/BoardGrid.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;
class EliminateManager;

// The player's touches on one board: presses, swipes and releases of bricks,
// the swaps they lead to, and the swap and destroy items they apply while one
// is armed. Every touch acts only in the player's turn.
class BoardTouch {
public:
    explicit BoardTouch(EliminateManager& board) : _board(board) {}

    bool Press(Brick& brick);
    void Swipe(Brick& brick, BoardDirection direction);
    void Release(Brick& brick);
    // Round state GameRoundOperation: validates and performs the swipe swap.
    void ExchangeBrick(BoardCell cell, BoardDirection direction);
    // The brick pressed in the player's turn, and the one its swipe went to.
    Brick* pressed() const;
    Brick* exchanged() const;

private:
    void PickForSwapItem(Brick& brick);
    // The swap item's free swap of the board's two picks.
    void ItemChangeBrick();
    // The swipe's swap: one step spent, the cells exchanged, the runs searched.
    void ExchangeSweets(Brick& brick1, Brick& brick2);
    // The run search from both swapped bricks; without a run the step check follows.
    void ChangeBoomCheck(Brick& brick1, Brick& brick2);
    // Exchanges the cells of two bricks and moves both over the board's fillTime.
    void SwapCells(Brick& a, Brick& b);

    EliminateManager& _board;
    Ref<Brick> _pressedBrick, _exchangeBrick;
};

}  // namespace bw
