/*
 * Remembers one picked brick between taps and hands a tap on its neighbour to the board as a press
 * and a swipe.
 */
#include "board/TapSwap.h"

#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "data/GameSettings.h"

namespace bw {

bool TapSwap::Allowed(const Brick& brick) const {
    const BoardRound* round = _board.Round();
    return GameSettings::Instance().tapToSwap() && round && round->InPlayerTurn() && !_board.ItemArmed() &&
           brick.type == BrickType::NORMAL;
}

void TapSwap::Tap(Brick& brick) {
    Brick* first = _picked.Get();
    // Clears the old pick before any return, so a refused tap or a second tap on the same brick
    // also puts its light out.
    Forget();
    if (!Allowed(brick) || first == &brick) return;
    // The first brick is checked again because its type may have changed since it was picked.
    if (first && Allowed(*first) && BoardGrid<int>::AreNeighbours({first->x, first->y}, {brick.x, brick.y})) {
        // As if the finger had pressed the picked brick and dragged it here.
        if (_board.Press(*first)) _board.Swipe(*first, {brick.x - first->x, brick.y - first->y});
        return;
    }
    _picked = &brick;
    brick.SetLight(true);
}

Brick* TapSwap::picked() const { return _picked.Get(); }

void TapSwap::Forget() {
    if (Brick* picked = _picked.Get()) picked->SetLight(false);
    _picked = nullptr;
}

}  // namespace bw
