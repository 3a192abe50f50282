// The picture of a brick answers presses, landings and merges, and always comes
// back to exactly where its animator wants it: the brick object itself, which
// the board logic and the hit tests use, is never moved by any of it.
#include <gtest/gtest.h>

#include "board/Brick.h"
#include "board/BrickFeel.h"
#include "board/BrickTemplates.h"
#include "data/GameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace bw::test {
namespace {

// A brick is an object that moves on the board plus a child named Brick, the picture, which
// carries the animator, the sprite and the BrickFeel effects. The tests move the object or trigger
// effects, then read the picture's local values, which leave out where the object stands.
class BrickFeelTest : public EngineTest {
protected:
    // Spawn looks a prefab up by name, so the templates are registered before the first NewBrick.
    BrickFeelTest() { BrickTemplates::Register(engine().templates()); }

    GameObject& NewBrick(Vec3 at) {
        GameObject* brick = Templates::Spawn("Prefabs/Bricks/Normal");
        EXPECT_NE(brick, nullptr);
        brick->transform().SetPosition(at);
        return *brick;
    }
    static Transform& PictureOf(GameObject& brick) { return brick.FindChild("Brick")->transform(); }
    static BrickFeel& FeelOf(GameObject& brick) {
        return *brick.FindChild("Brick")->GetComponent<BrickFeel>();
    }

    // Glides the brick object one cell down over `seconds`, frame by frame, as a fill pass does.
    void FallOneCell(GameObject& brick, float seconds) {
        Vec3 start = brick.transform().position();
        // The half frame added to the limit keeps rounding in t from dropping the last step, and
        // the clamp keeps that step from passing the cell. If a frame were 1/60 s, 0.2 s would
        // give 12 steps of 1/12 cell each.
        for (float t = kFrame; t < seconds + kFrame / 2; t += kFrame) {
            brick.transform().SetPosition(start + Vec3{0, -std::min(t / seconds, 1.0f), 0});
            Frames(1);
        }
    }
};

// Rest means scale 1, no offset and no rotation in local terms, within float rounding. This fits
// bricks as the template makes them; a brick given a level has a rest size of its own.
void ExpectAtRest(Transform& picture, const char* when) {
    EXPECT_NEAR(picture.localScale().x, 1, 1e-5f) << when;
    EXPECT_NEAR(picture.localScale().y, 1, 1e-5f) << when;
    EXPECT_NEAR(picture.localPosition().x, 0, 1e-5f) << when;
    EXPECT_NEAR(picture.localPosition().y, 0, 1e-5f) << when;
    EXPECT_NEAR(picture.localRotation(), 0, 1e-4f) << when;
}

TEST_F(BrickFeelTest, ALandingSquashesThePictureAndSettlesBackToRest) {
    GameObject& brick = NewBrick({0, 1, 0});
    Frames(2);
    FallOneCell(brick, 0.2f);
    // Both extremes start at the rest scale of 1 and are collected over 30 frames, since the test
    // does not fix the frame in which the squash peaks.
    float widest = 1, lowest = 1;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max(widest, PictureOf(brick).localScale().x);
        lowest = std::min(lowest, PictureOf(brick).localScale().y);
    }
    EXPECT_GT(widest, 1.05f) << "it flattens on impact";
    EXPECT_LT(lowest, 0.95f);
    ExpectAtRest(PictureOf(brick), "after settling");
    EXPECT_EQ(brick.transform().position(), (Vec3{0, 0, 0})) << "the brick object ends exactly on its cell";
}

TEST_F(BrickFeelTest, APressLiftsAndLightsThePictureUntilReleased) {
    GameObject& brick = NewBrick({0, 0, 0});
    Frames(2);
    FeelOf(brick).SetPressed(true);
    // Ten frames give the lift time to build up, and ten more after the release must be enough to
    // take it away completely.
    Frames(10);
    EXPECT_GT(PictureOf(brick).localPosition().y, 0.03f);
    EXPECT_GT(PictureOf(brick).localScale().x, 1.03f);
    GameObject* glow = brick.FindChild("Brick")->FindChild("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->activeSelf());
    FeelOf(brick).SetPressed(false);
    Frames(10);
    ExpectAtRest(PictureOf(brick), "after the release");
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(BrickFeelTest, EffectsOnAnAnimatedTowerLeaveItsPulseAsTheAnimatorPlaysIt) {
    // The plain tower is the yardstick: both get their controller in the same frame, so their
    // pulses run in step and a difference can only come from the effects on the shaken one.
    GameObject& plain = NewBrick({-2, 0, 0});
    GameObject& shaken = NewBrick({2, 1, 0});
    for (GameObject* b : {&plain, &shaken})
        b->FindChild("Brick")->GetComponent<Animator>()->SetController("Anim/Bricks/row/row_1");
    Frames(1);
    FeelOf(shaken).Pop(3);
    FallOneCell(shaken, 0.2f);
    FeelOf(shaken).Refuse({1, 0});
    FeelOf(shaken).SetPressed(true);
    Frames(6);
    FeelOf(shaken).SetPressed(false);
    // Forty frames let the effects run out. From then on a leftover offset, or a pulse thrown out
    // of phase, would show in the frame-by-frame comparison below.
    Frames(40);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_NEAR(PictureOf(shaken).localScale().x, PictureOf(plain).localScale().x, 1e-5f)
            << "frame " << i;
        ASSERT_NEAR(PictureOf(shaken).localScale().y, PictureOf(plain).localScale().y, 1e-5f)
            << "frame " << i;
        ASSERT_NEAR(PictureOf(shaken).localPosition().y, 0, 1e-5f);
    }
}

// Side by side, each level is a size step up from the one before, through the
// towers' pulse, and the largest still sits inside its cell at rest.
TEST_F(BrickFeelTest, EachLevelIsASizeStepUpAndTheLargestStaysInItsCell) {
    constexpr float kArtExtent = 0.96f;  // the pictures leave a thin margin in their 100-unit box
    for (const char* kind : {"row", "column", "3by3", "slow", "treasure"}) {
        std::vector<GameObject*> levels;
        for (int lv = 0; lv <= BrickFeel::kLargestLevel; ++lv) {
            GameObject& b = NewBrick({static_cast<float>(lv), 0, 0});
            Brick& brick = *b.GetComponent<Brick>();
            brick.brickSpriteType = kind;
            brick.lv = lv;
            brick.SetSprite();
            levels.push_back(&b);
        }
        // Twenty samples, five frames apart. The levels were spawned together, so their pulses
        // share a phase and neighbours can be compared at each sample: if level 0 stood at 0.80,
        // level 1 would need at least 0.816.
        for (int frame = 0; frame < 100; frame += 5) {  // over a whole idle pulse
            Frames(5);
            for (int lv = 1; lv <= BrickFeel::kLargestLevel; ++lv) {
                float below = PictureOf(*levels[lv - 1]).localScale().x;
                float here = PictureOf(*levels[lv]).localScale().x;
                ASSERT_GE(here, below * 1.02f) << kind << " level " << lv << " frame " << frame;
                ASSERT_NEAR(PictureOf(*levels[lv]).localScale().y, here, 0.02f) << kind << " level " << lv;
            }
        }
        // The limit applies to the rest size, not to the pulsing scale. With an extent of 0.96 the
        // rest size may reach 1 / 0.96, about 1.04, before the art leaves its cell.
        float largest = FeelOf(*levels.back()).restSize();
        EXPECT_LE(largest * kArtExtent, 1.0f) << kind;
        // The next kind is placed on the same positions, so this row is removed first.
        for (GameObject* b : levels) world().Destroy(*b);
    }
}

TEST_F(BrickFeelTest, AMergePopSpawnsABurstThatGoesByItself) {
    // The brick gets a parent because the burst is looked up there and not under the brick. It
    // must exist as soon as Pop returns, before another frame runs.
    GameObject& board = world().Create("Board");
    GameObject* brick = Templates::Spawn("Prefabs/Bricks/Normal", &board);
    ASSERT_NE(brick, nullptr);
    Frames(1);
    FeelOf(*brick).Pop(1);
    ASSERT_NE(board.FindChild("SparkBurst"), nullptr);
    Frames(3);
    EXPECT_LT(PictureOf(*brick).localScale().x, 1) << "it grows in from small";
    Seconds(1);
    EXPECT_EQ(board.FindChild("SparkBurst"), nullptr);
    ExpectAtRest(PictureOf(*brick), "after the pop");
}

TEST_F(BrickFeelTest, WithReducedMotionNothingSquashesOvershootsWobblesOrFlashes) {
    OpenStores();
    GameSettings::Instance().Set(GameSettings::Switch::ReducedMotion, true);
    GameObject& board = world().Create("Board");
    GameObject* brick = Templates::Spawn("Prefabs/Bricks/Normal", &board);
    ASSERT_NE(brick, nullptr);
    brick->transform().SetPosition({0, 1, 0});
    Frames(2);
    FallOneCell(*brick, 0.2f);
    // Checked after each frame, since a squash that had settled by the last one would otherwise go
    // unseen.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        ExpectAtRest(PictureOf(*brick), "after landing");
    }
    for (float t = kFrame; t < 0.2f; t += kFrame) {  // a slide to the next cell, as a swap moves it
        brick->transform().SetPosition({std::min(t / 0.2f, 1.0f), 0, 0});
        Frames(1);
    }
    FeelOf(*brick).Refuse({1, 0});
    FeelOf(*brick).Pop(3);
    ASSERT_NE(board.FindChild("SparkBurst"), nullptr) << "the sparks still say a merge happened";
    EXPECT_EQ(board.FindChild("SparkBurst")->FindChild("Flash"), nullptr) << "without the ring flash";
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ExpectAtRest(PictureOf(*brick), "after a swap, a refusal and a pop");
    }
}

TEST_F(BrickFeelTest, HighContrastPutsAPlateInTheCellAndAnOutlineThatFollowsThePicture) {
    OpenStores();
    GameObject& brick = NewBrick({0, 0, 0});
    Frames(2);
    // The plate hangs on the brick object and so stays in the cell, while the outline hangs on the
    // picture and moves and scales with it.
    GameObject* plate = brick.FindChild("Contrast");
    GameObject* outline = brick.FindChild("Brick")->FindChild("Outline");
    ASSERT_TRUE(plate && outline);
    EXPECT_FALSE(plate->activeSelf() || outline->activeSelf()) << "off until the player asks";

    GameSettings::Instance().Set(GameSettings::Switch::HighContrast, true);
    Frames(1);
    EXPECT_TRUE(plate->activeSelf() && outline->activeSelf()) << "shown at once";
    auto* picture = brick.FindChild("Brick")->GetComponent<SpriteRenderer>();
    picture->SetSprite("Art/Bricks/column/column_2");  // a merge or a tower frame changes the picture
    Frames(1);
    EXPECT_EQ(outline->GetComponent<SpriteRenderer>()->sprite, picture->sprite);
    // From back to front the order has to be plate, outline, picture.
    EXPECT_LT(outline->GetComponent<SpriteRenderer>()->sortingOrder, picture->sortingOrder);
    EXPECT_LT(plate->GetComponent<SpriteRenderer>()->sortingOrder,
              outline->GetComponent<SpriteRenderer>()->sortingOrder);

    GameSettings::Instance().Set(GameSettings::Switch::HighContrast, false);
    // No frame runs in between: switching off has to take effect within Set itself.
    EXPECT_FALSE(plate->activeSelf() || outline->activeSelf());
    GameObject* empty = Templates::Spawn("Prefabs/Bricks/Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->FindChild("Contrast"), nullptr) << "an empty cell gets no plate";
}

}  // namespace
}  // namespace bw::test
