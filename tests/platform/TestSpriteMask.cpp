// A sprite mask clips what lies below it, and only that: on a 1080 x 1920
// screen with the camera's size 5, one world unit is 192 pixels.
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace bw::test {
namespace {

class SpriteMaskTest : public EngineTest {
protected:
    SpriteMaskTest() {
        GameObject& cam = world().Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 5;
    }

    GameObject& Masked(const char* name, GameObject* parent, Vec3 at, Vec2 size) {
        GameObject& o = world().Create(name, parent);
        o.transform().SetLocalPosition(at);
        o.AddComponent<SpriteMask>().size = size;
        return o;
    }

    void Picture(const char* name, GameObject* parent, Vec3 at) {
        GameObject& o = world().Create(name, parent);
        o.transform().SetLocalPosition(at);
        o.AddComponent<SpriteRenderer>().SetSprite("Art/Bricks/Spark");
    }

    // The clip of the one sprite drawn at the screen's x (none when unclipped; absent when not drawn).
    std::optional<std::optional<Rect>> ClipAt(float centreX) {
        DrawList list;
        SceneRenderer::BuildDrawList(world(), 1080, 1920, list);
        for (const DrawCommand& c : list.commands)
            if (c.kind == DrawCommand::Kind::Sprite && std::abs(c.dst.x + c.dst.width / 2 - centreX) < 1)
                return c.clipped ? std::optional<Rect>(c.clip) : std::nullopt;
        return std::nullopt;
    }
};

void ExpectRect(const std::optional<std::optional<Rect>>& clip, Rect expected) {
    ASSERT_TRUE(clip.has_value()) << "drawn";
    ASSERT_TRUE(clip->has_value()) << "clipped";
    const Rect& r = **clip;
    EXPECT_NEAR(r.x, expected.x, 0.01f);
    EXPECT_NEAR(r.y, expected.y, 0.01f);
    EXPECT_NEAR(r.width, expected.width, 0.01f);
    EXPECT_NEAR(r.height, expected.height, 0.01f);
}

TEST_F(SpriteMaskTest, ClipsWhatLiesBelowItAndNothingElse) {
    GameObject& board = Masked("Board", nullptr, {0, 0, 0}, {2, 2});
    Picture("Entering", &board, {0, 0.8f, 0});  // half out over the top edge
    Picture("Beside", nullptr, {3, 0, 0});
    // World (-1, -1)..(1, 1), in list space (origin top-left, y down).
    ExpectRect(ClipAt(540), {348, 768, 384, 384});
    auto beside = ClipAt(540 + 3 * 192);
    ASSERT_TRUE(beside.has_value());
    EXPECT_FALSE(beside->has_value()) << "a sprite outside the masked branch is not clipped";
}

TEST_F(SpriteMaskTest, NestedMasksShowOnlyWhereBothAllow) {
    GameObject& outer = Masked("Outer", nullptr, {0, 0, 0}, {2, 2});
    GameObject& inner = Masked("Inner", &outer, {1, 1, 0}, {2, 2});
    Picture("Both", &inner, {0, 0, 0});
    // The overlap is world (0, 0)..(1, 1).
    ExpectRect(ClipAt(540 + 192), {540, 768, 192, 192});
    GameObject& apart = Masked("Apart", &outer, {3, 0, 0}, {1, 1});
    Picture("Nowhere", &apart, {0, 0, 0});
    EXPECT_FALSE(ClipAt(540 + 3 * 192).has_value()) << "masks that do not overlap show nothing";
}

}  // namespace
}  // namespace bw::test
