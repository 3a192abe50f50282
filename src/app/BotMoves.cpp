/*
 * Copies the live board into a plain grid and scores candidate moves on it without touching the
 * game. Snapshot comes first; the move lists then pass pairs of cells to RateSwap, or model a fall
 * in Destroys. Both lay a Seen view over the unchanged grid, so trying a move copies no board, and
 * RateRunsFrom turns the runs found there into a score.
 */
#include "app/BotMoves.h"

#include <algorithm>

#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "board/MatchSearch.h"

namespace bw::BotMoves {

namespace {

constexpr const char* kTreasure = "treasure";

// The match search's view of a board whose cell `c` shows `from(c)`.
template <class From>
struct Seen {
    // Held by reference, and operator() hands out addresses of ids in it, so the board must
    // outlive the view and its keys.
    const BotBoard& board;
    From from;
    MatchKey operator()(BoardCell c) const {
        BoardCell source = from(c);
        const BotCell& cell = board.At(source);
        if (cell.id.empty()) return {};
        return {&cell.id, cell.normal};
    }
};
template <class From>
Seen(const BotBoard&, From) -> Seen<From>;

// The rating of the runs that a search from `start` finds on `seen`.
template <class Key>
void RateRunsFrom(BoardCell start, int level, Key seen, BotMove& move) {
    auto runs = FindRuns(start, seen);
    if (runs.empty()) return;
    // A three-cell run of level 2 in row 5 scores 1,000,000 + 30,000 + 2,000 + 3 * 50 = 1,032,150.
    // The score is added to the move, so a swap that merges on both sides passes two million.
    double score = 1e6 + 1e4 * static_cast<double>(runs.size()) + 1e3 * level;
    for (BoardCell c : runs) score += 10.0 * c.y;
    move.score += score;
    move.mergeLevel = std::max(move.mergeLevel, level);
}

bool Plain(const BotCell& cell) { return cell.normal && !cell.id.empty(); }

bool Swappable(const BotBoard& board, BoardCell a, BoardCell b) {
    const BotCell& first = board.At(a);
    const BotCell& second = board.At(b);
    // Equal ids are refused because exchanging them would leave the board as it was.
    return Plain(first) && Plain(second) && first.id != second.id;
}

std::vector<BoardCell> Cells(const BotBoard& board) {
    std::vector<BoardCell> cells;
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y) cells.push_back({x, y});
    return cells;
}

}  // namespace

BotBoard Snapshot(const EliminateManager& board) {
    BotBoard view(board.xColumn, board.yRow);
    for (int x = 0; x < board.xColumn; ++x)
        for (int y = 0; y < board.yRow; ++y)
            if (const Brick* brick = board.BrickAt(x, y); brick && brick->type != BrickType::EMPTY)
                view.Set(
                    x, y,
                    {brick->brickId, brick->brickSpriteType, brick->lv, brick->type == BrickType::NORMAL});
    return view;
}

BotMove RateSwap(const BotBoard& board, BoardCell a, BoardCell b) {
    BotMove move{a, b};
    Seen swapped{board, [a, b](BoardCell c) { return c == a ? b : c == b ? a : c; }};
    // After the swap, cell a holds the brick from b, so each search gets the level of the other
    // cell.
    RateRunsFrom(a, board.At(b).lv, swapped, move);
    RateRunsFrom(b, board.At(a).lv, swapped, move);
    return move;
}

std::vector<BotMove> NeighbourSwaps(const BotBoard& board) {
    std::vector<BotMove> moves;
    // Looking only right and down yields each adjacent pair once. At the edge the neighbour lies
    // outside the grid, so At has to answer such coordinates with a cell that is not plain.
    for (BoardCell a : Cells(board))
        for (BoardCell b : {BoardCell{a.x + 1, a.y}, BoardCell{a.x, a.y + 1}})
            if (Swappable(board, a, b)) moves.push_back(RateSwap(board, a, b));
    return moves;
}

std::vector<BotMove> AnySwaps(const BotBoard& board) {
    std::vector<BotMove> moves;
    std::vector<BoardCell> cells = Cells(board);
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            if (Swappable(board, cells[i], cells[j])) moves.push_back(RateSwap(board, cells[i], cells[j]));
    return moves;
}

std::vector<BotMove> Destroys(const BotBoard& board) {
    std::vector<BotMove> moves;
    for (BoardCell taken : Cells(board)) {
        const BotCell& cell = board.At(taken);
        if (!Plain(cell) || cell.lv != 0) continue;
        // Row 0 is the top: everything above the taken cell moves one row down.
        auto fallen = [taken](BoardCell c) {
            if (c.x != taken.x || c.y > taken.y) return c;
            return c.y == 0 ? BoardCell{-1, -1} : BoardCell{c.x, c.y - 1};
        };
        Seen seen{board, fallen};
        BotMove move{taken, taken};
        for (int y = 1; y <= taken.y; ++y) {
            BoardCell start{taken.x, y};
            BotMove here{taken, taken};
            RateRunsFrom(start, board.At(fallen(start)).lv, seen, here);
            // Several starts can find the same vertical run, so the best rating is kept instead of
            // a sum. A brick whose fall merges nothing stays in the list with score 0 and
            // mergeLevel -1.
            if (here.score > move.score) move = here;
        }
        moves.push_back(move);
    }
    return moves;
}

std::vector<BoardCell> Treasures(const BotBoard& board) {
    std::vector<BoardCell> chests;
    for (BoardCell c : Cells(board))
        if (const BotCell& cell = board.At(c); Plain(cell) && cell.sprite == kTreasure && cell.lv > 0)
            chests.push_back(c);
    // Stable, so chests of equal level keep the column by column order of Cells.
    std::stable_sort(chests.begin(), chests.end(),
                     [&board](BoardCell l, BoardCell r) { return board.At(l).lv > board.At(r).lv; });
    return chests;
}

}  // namespace bw::BotMoves
