/*
 * Checks how the board ties cells to places and bricks to cells: cell positions, neighbour
 * lookups, the layout read from spawned templates, art paths and ids, and gliding moves. Most
 * tests lay out a small picture with Build, then call the board or a brick directly, without
 * swipes, and step time with Frames or Seconds where a glide has to advance. Tests that skip Build
 * set xColumn and yRow themselves. The last test covers the names of brick kinds and needs no
 * board.
 */
#include "BoardFixture.h"
#include "board/BrickType.h"

namespace bw::test {
namespace {

using Grid = BoardTest;

// With the anchor at zero the expected values are x - 7/2 and 9/2 - y: cell (6, 8) gives 2.5 and
// -3.5. Halves are exact in floats, so plain equality works.
TEST_F(Grid, CellPositionsFollowTheAnchorWithRowsGrowingDownward) {
    board->xColumn = 7;
    board->yRow = 9;
    board->brickCreatePos->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(board->CorrectPositon(0, 0), Vec3(-3.5f, 4.5f, 0));
    EXPECT_EQ(board->CorrectPositon(6, 8), Vec3(2.5f, -3.5f, 0));
}

// The names are turned against the picture: Up is x + 1, Down x - 1, Left y - 1 and Right y + 1.
// To get the brick drawn above, ask for Left.
TEST_F(Grid, NeighboursOutsideTheGridAreNothing) {
    Build({"r c s", "c s r"});
    EXPECT_EQ(board->GetUpItem(At(2, 0)), nullptr);    // x + 1 past the last column
    EXPECT_EQ(board->GetLeftItem(At(1, 0)), nullptr);  // y - 1 above row 0
    EXPECT_EQ(board->GetDownItem(At(1, 1)), &At(0, 1));
    EXPECT_EQ(board->GetRightItem(At(1, 0)), &At(1, 1));
    EXPECT_FALSE(board->CheckRCLegal(3, 0));
    EXPECT_FALSE(board->CheckRCLegal(0, 2));
    EXPECT_TRUE(board->CheckRCLegal(2, 1));
}

TEST_F(Grid, LayoutTruncatesTemplatePositionsTowardZero) {
    // Build would create bricks of its own, so the size and the model are set by hand.
    board->xColumn = 7;
    board->yRow = 7;
    round->fieldModel = model;
    GameObject& holder = world().Create("BrickPos", &board->gameObject());
    struct Case {
        Vec2 at;
        int x, y;
    };
    for (Case c : {Case{{2.5f, -3.5f}, 2, 4}, Case{{0.2f, 0.7f}, 0, 0}}) {
        GameObject* brick = Templates::Spawn("Prefabs/Bricks/Normal", &holder);
        brick->transform().SetPosition(Vec3(c.at));
    }
    board->GameStartReady();
    ASSERT_NE(board->BrickAt(2, 4), nullptr);
    ASSERT_NE(board->BrickAt(0, 0), nullptr);
    EXPECT_EQ(board->BrickAt(2, 4)->gameObject().parent(), &holder);  // stays where the template put it
    Seconds(0.5f);
    EXPECT_EQ(board->BrickAt(2, 4)->transform().position(), board->CorrectPositon(2, 4));
}

TEST_F(Grid, PictureAndIdentityFollowKindSpriteTypeAndLevel) {
    Build({"t2 r2 B r"});
    EXPECT_EQ(At(0, 0).spritePath(), "Art/Bricks/treasure/treasure_2");
    EXPECT_EQ(At(0, 0).animatorPath(), "");
    EXPECT_EQ(At(0, 0).brickId, "treasure_2");
    EXPECT_EQ(At(1, 0).animatorPath(), "Anim/Bricks/row/row_2");
    EXPECT_EQ(At(1, 0).brickId, "row_2");
    EXPECT_EQ(At(2, 0).spritePath(), "Art/Bricks/Block");
    EXPECT_EQ(At(2, 0).brickId, "Block");  // the template's, never a sprite type's
    EXPECT_EQ(At(3, 0).spritePath(), "Art/Bricks/row/row_0");
}

TEST_F(Grid, MovesSetTheCellAtOnceAndAnotherMoveStartsFromWhereTheBrickIs) {
    Build({"r c", "s 3"});
    Brick& brick = At(0, 0);
    // A zero duration places the brick at once, which gives the next glide a known start.
    brick.MovedComponent().Move(1, 1, 0);
    EXPECT_EQ(brick.transform().position(), board->CorrectPositon(1, 1));
    brick.MovedComponent().Move(0, 0, 1.0f);
    EXPECT_EQ(brick.x, 0);
    Seconds(0.5f);
    Vec3 halfway = brick.transform().position();
    // Half of a one-second glide from (1, 1) to (0, 0) leaves the brick half a cell to the right
    // of its target.
    EXPECT_NEAR(halfway.x, board->CorrectPositon(0, 0).x + 0.5f, 0.05f);
    brick.MovedComponent().Move(1, 0, 0.5f);
    Frames(1);
    EXPECT_NEAR(brick.transform().position().y, halfway.y, 0.05f);  // no jump back to a cell
    Seconds(1);
    EXPECT_EQ(brick.transform().position(), board->CorrectPositon(1, 0));
}

// The board steps all its glides from one sequence; each must still move as
// if it ran alone: first step the frame after its move, a retarget in the
// same frame not stepped twice, a brick put away mid-glide left alone.
TEST_F(Grid, GlidesSharingTheBoardMoveAsIfEachRanAlone) {
    Build({"r c", "s 3"});
    Brick& first = At(0, 0);
    Brick& second = At(1, 0);
    Brick& putAway = At(0, 1);
    Vec3 from = first.transform().position();
    first.MovedComponent().Move(0, 1, 0.5f);
    putAway.MovedComponent().Move(1, 1, 0.5f);
    Frames(1);
    second.MovedComponent().Move(1, 1, 0.5f);  // joins glides already under way
    Vec3 secondFrom = second.transform().position();
    Frames(1);
    float fallen = from.y - first.transform().position().y;
    // Cells are 1 apart, so a half-second glide covers kStep / 0.5 per frame, about 0.033. The
    // first brick has had two frames of it, the second only one.
    EXPECT_NEAR(fallen, 2 * kStep / 0.5f, 1e-4f);
    EXPECT_NEAR(secondFrom.y - second.transform().position().y, kStep / 0.5f, 1e-4f);

    BrickMove& keptMove = putAway.MovedComponent();  // the brick's handles read null once it is kept
    // Emptied first, so the grid keeps no pointer to a brick that is put away.
    board->SetBrickAt(0, 1, nullptr);
    ASSERT_TRUE(board->Recycle(putAway));
    Vec3 keptAt = putAway.transform().position();
    EXPECT_FALSE(keptMove.IsMoving());
    Seconds(0.6f);
    EXPECT_EQ(putAway.transform().position(), keptAt);
    for (Brick* b : {&first, &second}) {
        EXPECT_FALSE(b->MovedComponent().IsMoving());
        EXPECT_EQ(b->transform().position(), board->CorrectPositon(b->x, b->y));
    }
}

TEST_F(Grid, TheFirstTemplateOfAKindWins) {
    // NORMAL is now listed twice and the list order decides: the entry put in front supplies the
    // tree for a plain r.
    board->sweetPrefabs.insert(board->sweetPrefabs.begin(), {BrickType::NORMAL, "Prefabs/Bricks/Ice"});
    Build({"r"});
    EXPECT_TRUE(At(0, 0).gameObject().FindChild("Ice")->activeSelf());  // the ice template was used
}

TEST(BrickTypeNames, ParseExactNamesAndNumbersOnly) {
    EXPECT_EQ(ParseBrickType("Ice"), BrickType::Ice);
    EXPECT_EQ(ParseBrickType("3"), BrickType::Block);
    EXPECT_EQ(ParseBrickType("ice"), std::nullopt);
    EXPECT_EQ(ParseBrickType(""), std::nullopt);
    EXPECT_EQ(ParseBrickType("7"), std::nullopt);
    EXPECT_EQ(BrickTypeName(BrickType::NORMAL), "NORMAL");
}

}  // namespace
}  // namespace bw::test
