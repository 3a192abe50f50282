#include <gtest/gtest.h>

#include <string>

#include "board/EliminateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using test::Cmd;
using StepLabelTest = test::DriverGameTest;

Vec2 OnScreen(Vec3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }

// A run of four earns steps: their "+N" label shows on the cell the run merges
// into, then flies into the step badge, which bumps as it lands.
TEST_F(StepLabelTest, TheStepsLabelStartsOnTheMergeCellAndFliesIntoTheBadge) {
    LogIn();
    Do(Cmd("seed", {{"seed", 7}}));
    Do(Cmd("layer.start", {{"layer", 2}}));
    Do(Advance(3));
    // Row 3: three "row" bricks with a gap at x = 2 that the brick under it fills.
    for (auto [x, y, kind] : {std::tuple{0, 3, "row"}, {1, 3, "row"}, {3, 3, "row"}, {2, 4, "row"},
                              {2, 3, "column"}, {4, 3, "slow"}})
        Do(Cmd("board.change", {{"x", x}, {"y", y}, {"spriteType", kind}, {"lv", 1}}));
    Do(Advance(2));
    World& world = Engine::Current().world();
    auto* board = world.FindObjectOfType<EliminateManager>();
    ASSERT_TRUE(board);
    const Vec2 mergeCell = OnScreen(board->CorrectPositon(2, 3)), from = OnScreen(board->CorrectPositon(2, 4));
    Do(Cmd("swipe", {{"from", {from.x, from.y}}, {"to", {from.x, from.y + 150}}, {"frames", 8}}));
    Ref<GameObject> label;
    for (int frame = 0; frame < 120 && !label; ++frame) {
        Do(Cmd("frames", {{"n", 1}}));
        label = world.Find("Canvas/Pop/AddStep(Clone)");
    }
    ASSERT_TRUE(label) << "the run earned steps";
    Vec2 shownAt = label->FindChild("Text")->GetComponent<Graphic>()->ScreenRect().Center();
    EXPECT_NEAR(shownAt.x, mergeCell.x, 12);
    EXPECT_NEAR(shownAt.y, mergeCell.y, 12);
    GameObject* badge = world.Find("Canvas/Hud/HudPanel(Clone)/StepGroup");
    const Rect badgeRect = badge->GetComponent<Graphic>()->ScreenRect();
    bool bumped = false, reachedBadge = false;
    for (int frame = 0; frame < 180; ++frame) {
        if (label) reachedBadge |= badgeRect.Contains(label->FindChild("Text")->GetComponent<Graphic>()->ScreenRect().Center());
        Do(Cmd("frames", {{"n", 1}}));
        bumped |= badge->transform().localScale().x > 1.05f;
    }
    EXPECT_FALSE(label) << "gone once it landed";
    EXPECT_TRUE(reachedBadge);
    EXPECT_TRUE(bumped);
}

}  // namespace
}  // namespace bw
