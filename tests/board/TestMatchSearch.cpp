/*
 * Tests the match search and the grid container as plain data structures. Letters turns rows of
 * words into two grids and acts as the lookup that FindRuns and SameGroup call for each cell they
 * visit. Results are compared as text, so the order of the cells is part of what is tested. The
 * grid tests cover reads, writes and moves across the border, which the search relies on when it
 * looks past an edge.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/MatchSearch.h"

namespace bw::test {
namespace {

// The match search on a grid of words, no engine: a lower-case word is a
// plain brick of that identity, an upper-case one an obstacle of it (ice
// keeps its identity), "." an empty cell. One string per row, row 0 first.
class Letters {
public:
    // The width is taken from the first row, so at least one row is needed and the others must be
    // no shorter.
    explicit Letters(const std::vector<std::string>& rows) {
        std::vector<std::vector<std::string>> cells;
        for (const auto& line : rows) {
            std::istringstream in(line);
            cells.emplace_back();
            for (std::string cell; in >> cell;) cells.back().push_back(cell);
        }
        grid.Reset(static_cast<int>(cells.front().size()), static_cast<int>(cells.size()));
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x) grid.Set(x, y, cells[size_t(y)][size_t(x)]);
        ids.Reset(grid.width(), grid.height());
        // The identities are stored in lower case in a grid of their own because MatchKey holds a
        // pointer to them; a string lowered inside operator() would be gone when it returns.
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x) {
                std::string id = grid.At(x, y);
                for (char& c : id) c = static_cast<char>(std::tolower(c));
                ids.Set(x, y, id);
            }
    }
    // "r1" gives identity "r1" and plain, "R" gives identity "r" and not plain. A cell outside the
    // grid reads as an empty word and gets the same empty key as ".", so the search stops at the
    // border as it does at a gap.
    MatchKey operator()(BoardCell c) const {
        const std::string& word = grid.At(c);
        if (word.empty() || word == ".") return {};
        return {&ids.At(c), std::islower(static_cast<unsigned char>(word[0])) != 0};
    }

    BoardGrid<std::string> grid;
    BoardGrid<std::string> ids;
};

std::string Cells(const std::vector<BoardCell>& cells) {
    std::string out;
    for (BoardCell c : cells) out += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return out;
}

TEST(MatchSearch, RunsThroughACellInSearchOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        BoardCell start;
        const char* runs;
    };
    // A direction counts only with three or more cells in it: in the L, column 0 has just two, so
    // (0,1) is left out although it touches the run. In the crossing both directions count, and
    // the start is listed between the column's arms and the row's.
    const Case cases[] = {
        {"a row of three", {"r r r", "c s c"}, {0, 0}, "(0,0)(1,0)(2,0)"},
        {"a column of three", {"r c", "r s", "r c"}, {0, 1}, "(0,1)(0,0)(0,2)"},
        {"two are no run", {"r r c", "c s r"}, {0, 0}, ""},
        {"a crossing lists its centre once",
         {"s r c", "r r r", "c r s"},
         {1, 1},
         "(1,0)(1,2)(1,1)(2,1)(0,1)"},
        {"an L counts only the straight parts", {"r r r", "r c s"}, {0, 0}, "(0,0)(1,0)(2,0)"},
        {"a gap breaks the row", {"r r . r r"}, {0, 0}, ""},
        {"levels differ", {"r r r1"}, {0, 0}, ""},
        {"an obstacle is no start", {"R r r"}, {0, 0}, ""},
        {"ice of the same picture joins no group", {"r Ir r r"}, {2, 0}, ""},
        {"a run that misses the start is not its run", {"r c c", "r r r"}, {0, 0}, ""},
        {"the group turns a corner, the run stays straight", {"r c c", "r r r"}, {0, 1}, "(0,1)(1,1)(2,1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letters board(c.picture);
        EXPECT_EQ(Cells(FindRuns(c.start, board)), c.runs);
    }
}

TEST(MatchSearch, TheGroupFollowsSideNeighboursOnly) {
    // Equal letters touch only at their corners here, so the centre stays alone. The snake is a
    // single path without branches, which leaves just one possible order from its end.
    Letters board({"r c r", "c r c", "r c r"});
    EXPECT_EQ(Cells(SameGroup({1, 1}, board)), "(1,1)");
    Letters snake({"r r c", "c r c", "c r r"});
    EXPECT_EQ(Cells(SameGroup({0, 0}, snake)), "(0,0)(1,0)(1,1)(1,2)(2,2)");
}

TEST(BoardGridCells, OutsideIsEmptyAndWritesThereAreDropped) {
    BoardGrid<int> grid(3, 2);
    grid.Set(2, 1, 7);
    // Valid columns are 0 to 2. In storage laid out row by row, an unchecked (3,0) would land on
    // (0,1), which is why the sum over all cells is checked as well.
    grid.Set(3, 0, 9);
    grid.Set(-1, 0, 9);
    EXPECT_EQ(grid.At(2, 1), 7);
    EXPECT_EQ(grid.At(3, 0), 0);
    EXPECT_EQ(grid.At(0, -1), 0);
    int sum = 0;
    grid.ForEachCell([&](BoardCell, int v) { sum += v; });
    EXPECT_EQ(sum, 7);
    EXPECT_TRUE(BoardGrid<int>::AreNeighbours({0, 0}, {0, 1}));
    EXPECT_FALSE(BoardGrid<int>::AreNeighbours({0, 0}, {1, 1}));
    EXPECT_FALSE(BoardGrid<int>::AreNeighbours({0, 0}, {0, 0}));
}

TEST(BoardGridCells, AMoveEmptiesItsSourceAndKeepsAContentMovedOntoItself) {
    BoardGrid<int> grid(3, 2);
    grid.Set(0, 0, 5);
    grid.Move({0, 0}, {0, 1});
    EXPECT_EQ(grid.At(0, 0), 0);
    EXPECT_EQ(grid.At(0, 1), 5);
    // Writing the target first and then clearing the source would lose the content when both are
    // the same cell.
    grid.Move({0, 1}, {0, 1});
    EXPECT_EQ(grid.At(0, 1), 5);
    grid.Move({0, 1}, {3, 1});  // out of the grid: dropped
    EXPECT_EQ(grid.At(0, 1), 0);
    grid.Set(1, 1, 4);
    grid.Move({-1, 0}, {1, 1});  // from outside: an empty cell arrives
    EXPECT_EQ(grid.At(1, 1), 0);
}

}  // namespace
}  // namespace bw::test
