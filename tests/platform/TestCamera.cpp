#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraAdapter.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace bw::test {
namespace {

using CameraTest = EngineTest;

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Screen::SetSize(1080, 1920);
    GameObject& o = world().Create("Main Camera");
    o.transform().SetLocalPosition({1.5f, -2, -10});
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 6;
    // The camera's own position lands in the middle of the screen. Size 6 shows 12 units over 1920
    // pixels, 160 pixels a unit, so y = 4, which is 6 units above the camera, lands at 960 + 960 =
    // 1920: screen y grows upwards.
    EXPECT_EQ(cam.WorldToScreenPoint({1.5f, -2, 0}).xy(), (Vec2{540, 960}));
    EXPECT_NEAR(cam.WorldToScreenPoint({1.5f, 4, 0}).y, 1920, 1e-3f) << "size is half the visible height";
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-3.25f, 5.5f, 0}, Vec3{7, -9, 0}}) {
        Vec3 screen = cam.WorldToScreenPoint(p);
        // The z given here is the distance from the camera. The camera stands at z = -10, so 10
        // leads back to the plane z = 0.
        Vec3 back = cam.ScreenToWorldPoint({screen.x, screen.y, 10});
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
}

// The visible width is 2 * size * width / height. For 7 units on 1080 x 1920 the size must be 7 *
// 1920 / (2 * 1080) = 6.2222; a size that already shows more is kept.
TEST_F(CameraTest, AdapterWidensNarrowScreensOnly) {
    struct Case {
        float size, width, height, expected;
    } cases[] = {
        {5, 1080, 1920, 6.2222f},  // 5.625 units visible: widened to 7
        {7, 1080, 1920, 7},        // 7.875 visible: unchanged
        {5, 1920, 1080, 5},        // a wide window never zooms in
    };
    for (auto& c : cases)
        EXPECT_NEAR(CameraAdapter::FittedSize(c.size, 7, c.width, c.height), c.expected, 1e-4f)
            << c.size << " " << c.width;
}

TEST_F(CameraTest, AdapterKeepsTheBoardClearOfTheSideInsets) {
    struct Case {
        float width, height, side, expectedVisibleWidth;
    } cases[] = {
        {1080, 1920, 0, 7},            // no margin: edge to edge
        {1080, 1920, 37.8f, 7.5269f},  // an inset of 3.5 % a side: 7 units fill 93 % of the width
        {540, 960, 18.9f, 7.5269f},    // the same share on a smaller phone
        {1080, 1920, 2000, 21},        // a broken report: the board keeps a third of the width
    };
    for (auto& c : cases) {
        float size = CameraAdapter::FittedSize(5, 7, c.width, c.height, c.side);
        EXPECT_NEAR(2 * size * c.width / c.height, c.expectedVisibleWidth, 1e-3f) << c.width << " " << c.side;
    }
    EXPECT_FLOAT_EQ(CameraAdapter::FittedSize(5, 7, 1920, 1080, 70), 5) << "room to spare: no change";
}

// The margin comes from the platform's safe inset alone: none on a desktop, so 7 units
// fill the width edge to edge.
TEST_F(CameraTest, AdapterWidensOnlyForTheSafeInsetThePlatformReports) {
    Screen::SetSize(1080, 1920);
    GameObject& o = world().Create("Main Camera");
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 5;
    o.AddComponent<CameraAdapter>();
    Frames(1);
    EXPECT_NEAR(cam.orthographicSize, 6.2222f, 1e-4f);
    Screen::SetSideSafeInset(108);  // a tenth of the width on each side
    Frames(1);
    EXPECT_NEAR(2 * cam.orthographicSize * cam.aspect(), 7 / 0.8f, 1e-3f);
    Screen::SetSideSafeInset(0);
    Frames(1);
    EXPECT_NEAR(cam.orthographicSize, 6.2222f, 1e-4f);
}

TEST_F(CameraTest, AdapterRunsWhenTheCameraStarts) {
    Screen::SetSize(1080, 1920);
    GameObject& o = world().Create("Main Camera");
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 5;
    o.AddComponent<CameraAdapter>();
    Frames(1);
    EXPECT_NEAR(cam.orthographicSize, 6.2222f, 1e-4f);
    EXPECT_NEAR(2 * cam.orthographicSize * cam.aspect(), 7, 1e-4f);
}

// Each fit must start from the scene's size of 5, not from the last result. Starting from 7.7778,
// the 1920 x 1080 window would count as wide enough and stay there instead of returning to 5.
TEST_F(CameraTest, AdapterRefitsAResizedWindowFromTheSceneSize) {
    Screen::SetSize(1080, 1920);
    GameObject& o = world().Create("Main Camera");
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 5;
    o.AddComponent<CameraAdapter>();
    Frames(1);
    struct Case {
        int width, height;
        float expected;
    } cases[] = {
        {540, 1200, 7.7778f},  // narrower still: widened further
        {1920, 1080, 5},       // a desktop window: back to the scene's size, never closer
        {1080, 1920, 6.2222f},
    };
    for (auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        Frames(1);
        EXPECT_NEAR(cam.orthographicSize, c.expected, 1e-3f) << c.width << "x" << c.height;
    }
    Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace bw::test
