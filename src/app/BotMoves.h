#pragma once

#include <string>
#include <vector>

#include "board/BoardGrid.h"

namespace bw {

class EliminateManager;

// What the balance bot sees of a cell: the brick's identity (sprite type and
// level), its sprite type and level, and whether it is a plain brick that can
// be swapped. An empty id is an empty cell.
struct BotCell {
    std::string id;
    std::string sprite;
    int lv = 0;
    bool normal = false;
};
using BotBoard = BoardGrid<BotCell>;

// A move the bot may make and how much it grows towers. `mergeLevel` is the
// level of the bricks the move merges (-1: it merges nothing).
struct BotMove {
    BoardCell a, b;  // a swap of a and b; a destroy names its cell in a
    double score = 0;
    int mergeLevel = -1;
    bool Merges() const { return mergeLevel >= 0; }
};

// The rating of the bot's moves: merges first, then longer runs, then higher
// levels, then runs lower on the board, where a tower stands longest in the
// monsters' way.
namespace BotMoves {

BotBoard Snapshot(const EliminateManager& board);

// The board after swapping a and b, rated.
BotMove RateSwap(const BotBoard& board, BoardCell a, BoardCell b);
// Every swap of two neighbouring plain bricks of different identity, rated:
// what a swipe can do.
std::vector<BotMove> NeighbourSwaps(const BotBoard& board);
// Every swap of two plain bricks of different identity anywhere: what the
// swap item can do.
std::vector<BotMove> AnySwaps(const BotBoard& board);
// Every plain level-0 brick the destroy item may take, rated by what the
// bricks above it make when they fall one cell (the new brick that drops in
// at the top is unknown, so its cell counts as empty).
std::vector<BotMove> Destroys(const BotBoard& board);
// The treasure chests on the board, highest level first.
std::vector<BoardCell> Treasures(const BotBoard& board);

}  // namespace BotMoves

}  // namespace bw
