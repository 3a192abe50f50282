#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BotMoves.h"

namespace bw {
namespace {

// A board drawn as rows from the top, one letter per cell: lower case a plain
// level-0 brick, upper case the same sprite at level 1, 'T' a level-1 treasure
// chest, '#' an ice brick, '.' an empty cell.
BotBoard Board(const std::vector<std::string>& rows) {
    BotBoard board(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (c == '.') continue;
            BotCell cell;
            cell.normal = c != '#';
            cell.lv = std::isupper(static_cast<unsigned char>(c)) ? 1 : 0;
            cell.sprite = c == 'T' ? "treasure" : std::string(1, static_cast<char>(std::tolower(c)));
            cell.id = cell.sprite + "_" + std::to_string(cell.lv);
            board.Set(x, y, cell);
        }
    return board;
}

BotMove Best(const std::vector<BotMove>& moves) {
    return *std::max_element(moves.begin(), moves.end(),
                             [](const BotMove& a, const BotMove& b) { return a.score < b.score; });
}

bool SameSwap(const BotMove& move, BoardCell a, BoardCell b) {
    return (move.a == a && move.b == b) || (move.a == b && move.b == a);
}

TEST(BotMoves, SwipesAreRatedMergesFirstThenLongerRunsThenHigherLevels) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        BoardCell a, b;  // the swap the bot must pick
        int mergeLevel;
    } cases[] = {
        {"the one swap that lines up three", {"abc", "acb", "cab"}, {0, 2}, {1, 2}, 0},
        {"a run of five over a run of three", {"aabaa", "cdadc", "dcdcd"}, {2, 0}, {2, 1}, 0},
        {"towers over plain bricks lower down", {"AAbdf", "cfAdc", "dcdbf"}, {2, 0}, {2, 1}, 1},
    };
    for (const Case& c : cases) {
        BotMove best = Best(BotMoves::NeighbourSwaps(Board(c.rows)));
        EXPECT_TRUE(SameSwap(best, c.a, c.b)) << c.what << ": picked (" << best.a.x << "," << best.a.y
                                              << ")-(" << best.b.x << "," << best.b.y << ")";
        EXPECT_EQ(best.mergeLevel, c.mergeLevel) << c.what;
    }
}

TEST(BotMoves, OnlyPlainBricksOfDifferentKindsAreSwappedAndOnlyNeighboursBySwipe) {
    BotBoard board = Board({"a#a", "a.b", "bab"});
    for (const BotMove& move : BotMoves::NeighbourSwaps(board)) {
        EXPECT_EQ(std::abs(move.a.x - move.b.x) + std::abs(move.a.y - move.b.y), 1);
        for (BoardCell c : {move.a, move.b}) EXPECT_TRUE(board.At(c).normal && !board.At(c).id.empty());
        EXPECT_NE(board.At(move.a).id, board.At(move.b).id);
    }
    // Far apart, only the swap item reaches: the top right 'b' for the bottom row's 'a'.
    BotBoard far = Board({"cab", "dcd", "bab"});
    EXPECT_FALSE(Best(BotMoves::NeighbourSwaps(far)).Merges());
    BotMove free = Best(BotMoves::AnySwaps(far));
    EXPECT_TRUE(free.Merges());
    EXPECT_TRUE(SameSwap(free, {2, 0}, {1, 2}));
}

TEST(BotMoves, DestroyingABrickIsRatedByWhatTheBricksAboveMakeWhenTheyFall) {
    // Taking the 'c' under the top 'a' drops it between the two others of its row.
    BotBoard board = Board({"bab", "aca", "dBd"});
    BotMove best = Best(BotMoves::Destroys(board));
    EXPECT_TRUE(best.Merges());
    EXPECT_EQ(best.a, (BoardCell{1, 1}));
    // Towers are not the destroy item's to take, and a board where no fall lines up
    // anything offers no merge.
    BotBoard towers = Board({"AbA", "cdc", "AbA"});
    for (const BotMove& m : BotMoves::Destroys(towers)) {
        EXPECT_EQ(towers.At(m.a).lv, 0);
        EXPECT_FALSE(m.Merges());
    }
}

TEST(BotMoves, TreasureChestsAreFoundHighestFirst) {
    BotBoard board = Board({"aTb", "cdt", "bab"});
    BotCell rich = board.At(1, 0);
    rich.lv = 3;
    rich.id = "treasure_3";
    board.Set(0, 2, rich);
    std::vector<BoardCell> chests = BotMoves::Treasures(board);
    ASSERT_EQ(chests.size(), 2u) << "a level-0 chest sprite is a plain brick, not a chest";
    EXPECT_EQ(chests[0], (BoardCell{0, 2}));
    EXPECT_EQ(chests[1], (BoardCell{1, 0}));
}

}  // namespace
}  // namespace bw
