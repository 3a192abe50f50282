/*
 * Turns presses, swipes and releases into swaps or item use, asking the round first whether the
 * player may act. A swipe does not swap directly: it goes to the round as EnterSwap, and
 * ExchangeBrick then validates and performs it. The swipe and the swap item share the cell
 * exchange and the run search, but only the swipe spends a step.
 */
#include "board/BoardTouch.h"

#include "board/BoardEffects.h"
#include "board/BoardSwap.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/os/Debug.h"

namespace bw {

Brick* BoardTouch::pressed() const { return _pressedBrick.Get(); }

Brick* BoardTouch::exchanged() const { return _exchangeBrick.Get(); }

bool BoardTouch::Press(Brick& brick) {
    BoardRound* round = _board.Round();
    if (!round) return false;
    if (!round->InPlayerTurn()) {
        BoardEffects::ShowRefused(brick, 0, 0);  // bricks still on the move, or the battle: not now
        return false;
    }
    if (round->ItemArmed(BoardItem::Swap)) {
        // A pick returns false, so the brick does not become selected and this touch starts no
        // swipe.
        PickForSwapItem(brick);
        return false;
    }
    // After game over the press is still accepted but not recorded, so it does not become the
    // brick that Swipe looks for.
    if (!_board.gameOver) _pressedBrick = &brick;
    return true;
}

void BoardTouch::PickForSwapItem(Brick& brick) {
    Brick* first = _board.changeBrick1.Get();
    if (!first) {
        _board.changeBrick1 = &brick;
        brick.SetLight(true);
    } else if (first == &brick) {
        _board.changeBrick1 = nullptr;
        brick.SetLight(false);
    } else {
        // The picks need not be neighbours: no distance is checked here or in ItemChangeBrick.
        _board.changeBrick2 = &brick;
        first->SetLight(false);
        ItemChangeBrick();
        if (BoardRound* round = _board.Round()) round->ItemDone();
        BoardEffects::ItemUseFinished();
    }
}

void BoardTouch::Swipe(Brick& brick, BoardDirection direction) {
    // Only the brick pressed in the player's own turn swaps. A brick left
    // selected by an earlier press may be dragged again while an elimination,
    // a refill or the battle runs, or after the last swap cleared the press.
    BoardRound* round = _board.Round();
    if (!round || !round->InPlayerTurn() || _pressedBrick.Get() != &brick) {
        Debug::Log("board: a swipe outside the player's turn is ignored");
        BoardEffects::ShowRefused(brick, direction.dx, direction.dy);
        return;
    }
    round->EnterSwap({brick.x, brick.y}, direction);
}

void BoardTouch::Release(Brick& brick) {
    BoardRound* round = _board.Round();
    // The destroy item works on level 0 bricks only; on a higher one the item stays armed.
    if (!round || !round->ItemArmed(BoardItem::Destroy) || !round->InPlayerTurn() || brick.lv != 0) return;
    _board.DestroyOneBrick(brick);
    round->ItemDone();
    BoardEffects::ItemUseFinished();
}

void BoardTouch::ExchangeBrick(BoardCell cell, BoardDirection direction) {
    // A swipe of (1, 0) from cell (2, 3) gives the target (3, 3).
    Vec2 to{static_cast<float>(cell.x + direction.dx), static_cast<float>(cell.y + direction.dy)};
    auto refuse = [&](const char* why) {
        Debug::Log(why);
        if (Brick* pressed = _pressedBrick.Get())
            BoardEffects::ShowRefused(*pressed, static_cast<int>(to.x) - pressed->x,
                                      static_cast<int>(to.y) - pressed->y);
        if (BoardRound* round = _board.Round()) round->SwapRefused();
    };
    BoardSwap::Check check = BoardSwap::Toward(_board.grid(), _pressedBrick.Get(), to);
    if (check.target) _exchangeBrick = check.target;
    if (check.refusal) return refuse(check.refusal);
    // Both are dereferenced, so a check without a refusal must mean that both bricks exist.
    ExchangeSweets(*_pressedBrick, *check.target);
}

void BoardTouch::ExchangeSweets(Brick& brick1, Brick& brick2) {
    // The step is spent before the search, so whatever the round does with the result already sees
    // the lower count: 5 becomes 4.
    if (BoardRound* round = _board.Round()) round->SetStepNum(round->StepNum() - 1);
    SwapCells(brick1, brick2);
    ChangeBoomCheck(brick1, brick2);
    // Cleared only after the search, because MergingBrick reads both to place the merged brick
    // where the player acted.
    _pressedBrick = nullptr;
    _exchangeBrick = nullptr;
}

void BoardTouch::SwapCells(Brick& a, Brick& b) {
    BoardSwap::Exchange(_board.grid(), a, b, _board.fillTime);
    BoardEffects::PlayOneShot(_board.gameObject(), BoardEffects::kSwapSound);
}

void BoardTouch::ChangeBoomCheck(Brick& brick1, Brick& brick2) {
    // Held by a handle and tested again, since the first search may claim bricks and start their
    // vanishing.
    Ref<Brick> second(&brick2);
    _board.CheckAroundBoom(brick1);
    if (second) _board.CheckAroundBoom(*second);
    if (BoardRound* round = _board.Round(); round && _board.boomList().empty()) round->NoRunFound();
}

void BoardTouch::ItemChangeBrick() {
    Brick* a = _board.changeBrick1.Get();
    Brick* b = _board.changeBrick2.Get();
    // The picks are dropped before anything else, so the next use of the item starts with a fresh
    // first pick.
    _board.changeBrick1 = nullptr;
    _board.changeBrick2 = nullptr;
    if (!a || !b) return;
    SwapCells(*a, *b);
    ChangeBoomCheck(*a, *b);
}

}  // namespace bw
