/*
 * Tries swaps of neighbouring plain bricks without touching the board: RunLength gives the match
 * search a key that answers as if the two had changed places, and Find keeps the swap with the
 * highest count.
 */
#include "board/SwapHint.h"

#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "board/MatchSearch.h"

namespace bw {

namespace {

bool Plain(const Brick* brick) { return brick && brick->type == BrickType::NORMAL; }

// How many bricks the runs through `a` and `b` hold once the two have swapped.
size_t RunLength(const EliminateManager& board, BoardCell a, BoardCell b) {
    auto swapped = [&](BoardCell c) -> MatchKey {
        BoardCell from = c == a ? b : c == b ? a : c;
        const Brick* brick = board.BrickAt(from.x, from.y);
        if (!brick) return {};
        return {&brick->brickId, brick->type == BrickType::NORMAL};
    };
    return FindRuns(a, swapped).size() + FindRuns(b, swapped).size();
}

}  // namespace

std::optional<SwapHint> SwapHint::Find(const EliminateManager& board) {
    std::optional<SwapHint> best;
    size_t bestLength = 0;
    for (int y = 0; y < board.yRow; ++y)
        for (int x = 0; x < board.xColumn; ++x) {
            const Brick* first = board.BrickAt(x, y);
            if (!Plain(first)) continue;
            // Right and lower neighbours are enough to try each pair once; on the last column and
            // row this relies on BrickAt giving null outside the grid.
            for (BoardCell b : {BoardCell{x + 1, y}, BoardCell{x, y + 1}}) {
                const Brick* second = board.BrickAt(b.x, b.y);
                if (!Plain(second) || second->brickId == first->brickId) continue;
                size_t length = RunLength(board, {x, y}, b);
                // A swap that makes no run has length 0 and never passes, so the result stays
                // empty when no swap helps.
                if (length > bestLength) {
                    bestLength = length;
                    best = SwapHint{{x, y}, b};
                }
            }
        }
    return best;
}

}  // namespace bw
