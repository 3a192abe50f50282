/*
 * Checks which swap SwapHint::Find proposes for a board given as text, or that it proposes none. A
 * case holds the rows and the expected pair of cells, and the board is rebuilt for each one.
 */
#include "BoardFixture.h"
#include "board/SwapHint.h"

namespace bw::test {
namespace {

using SwapHints = BoardTest;

// The hint is a swipe the board would take as a merge: neighbours, plain
// bricks of two kinds, and the longest run wins.
TEST_F(SwapHints, TheHintIsTheSwipeThatLinesUpTheMostPlainBricks) {
    // On the second board, trading (2,0) with (2,1) fills the gap in row 0 and makes five r. On
    // the third, the c at (1,2) would complete c c c if it could trade places with the block above
    // it.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::optional<std::pair<BoardCell, BoardCell>> hint;
    } cases[] = {
        {"the one swap that lines up three", {"r c r r", "s 3 c s", "c r s c"}, {{{0, 0}, {1, 0}}}},
        {"five in a row over three in a column", {"r r c r r", "s c r c s", "c s c s 3", "3 c 3 3 s"},
         {{{2, 0}, {2, 1}}}},
        {"ice and blocks are never swapped", {"r Ir r", "c B c", "s c s"}, std::nullopt},
        {"a board without three alike", {"r c s", "3 t r", "c s 3"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetBoard();
        Build(c.rows);
        std::optional<SwapHint> hint = SwapHint::Find(*board);
        ASSERT_EQ(hint.has_value(), c.hint.has_value())
            << (hint ? std::to_string(hint->a.x) + "," + std::to_string(hint->a.y) + " " + std::to_string(hint->b.x) +
                           "," + std::to_string(hint->b.y)
                     : "");
        if (!hint) continue;
        // The order of the two cells counts as well: the expected pairs name the left or upper
        // cell first.
        EXPECT_EQ(hint->a, c.hint->first);
        EXPECT_EQ(hint->b, c.hint->second);
    }
}

}  // namespace
}  // namespace bw::test
