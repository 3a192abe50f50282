#pragma once

#include "platform/engine/Ref.h"

namespace bw {

class Brick;
class EliminateManager;

// Tap to swap, for players who would rather tap than drag (the player's
// setting): a tap on a brick picks it and lights it; a tap on one of its
// neighbours swaps the two exactly as dragging the picked brick onto that
// neighbour does, through the same swipe, its refusals and its step. A second
// tap on the picked brick lets it go, a tap on any other brick picks that one
// instead. Only in the player's turn with no item armed; a tap that opened a
// treasure chest ended the turn, so it picks nothing. Drags keep working as
// they always do and let a pick go.
class TapSwap {
public:
    explicit TapSwap(EliminateManager& board) : _board(board) {}

    // `brick` was pressed and released without a swipe (after its tower's tap).
    void Tap(Brick& brick);
    // A drag or an item takes over: the pick goes and its light with it.
    void Forget();
    Brick* picked() const;

private:
    bool Allowed(const Brick& brick) const;

    EliminateManager& _board;
    Ref<Brick> _picked;
};

}  // namespace bw
