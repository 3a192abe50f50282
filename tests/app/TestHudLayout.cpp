/*
 * Checks that the boss bar overlaps neither the board nor the HUD's other controls in five window
 * sizes. Each size gets a fresh game, a started layer and a resize, after which the bar is
 * switched on by hand. The comparison is made in screen pixels: the controls report their own
 * rectangles, while the board's comes in canvas units and is converted first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "screens/HudBoardLayout.h"
#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using test::Cmd;
using HudLayoutTest = test::DriverGameTest;

// A path that leads nowhere, or to an object without a Graphic, gives an empty Rect and no failure
// of its own.
Rect ScreenRectOf(const std::string& path) {
    GameObject* object = Engine::Current().world().Find(path);
    Graphic* g = object ? object->GetComponent<Graphic>() : nullptr;
    return g ? g->ScreenRect() : Rect{};
}

// The boss bar, shown over a boss level, meets neither the hearts, the HUD's
// other controls nor the board, on a phone, a tall phone, a tablet and a wide window.
TEST_F(HudLayoutTest, TheBossBarStandsClearOfTheHeartsTheButtonsAndTheBoard) {
    const std::string hud = "Canvas/Hud/HudPanel(Clone)/";
    for (auto [width, height] : {std::pair{1080, 1920}, {540, 960}, {1080, 2400}, {1080, 1440}, {1600, 1000}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Ends the game that the fixture or the previous size started and begins a new one, so
        // nothing carries over between sizes.
        TearDown();
        SetUp();
        LogIn();
        Do(Cmd("layer.start", {{"layer", 2}}));
        Do(Cmd("screen.resize", {{"width", width}, {"height", height}}));
        Do(Advance(2));
        World& world = Engine::Current().world();
        world.Find(hud + "BossBloodGroup")->SetActive(true);
        Do(Cmd("frames", {{"n", 2}}));
        float scale = world.Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
        std::optional<Rect> onCanvas = HudBoardLayout::BoardOnCanvas(scale);
        ASSERT_TRUE(onCanvas);
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // The board is given from the middle of the canvas in canvas units, so it is scaled first
        // and then moved by half the screen. At scale 1 on a screen 1080 wide, x = -500 becomes
        // 40.
        Rect board{onCanvas->x * scale + w / 2, onCanvas->y * scale + h / 2, onCanvas->width * scale,
                   onCanvas->height * scale};
        for (const char* part : {"BossBloodGroup/Slider", "BossBloodGroup/Icon"}) {
            Rect bar = ScreenRectOf(hud + part);
            // An empty rectangle could pass the overlap checks without the bar being there.
            ASSERT_GT(bar.width, 0) << part;
            EXPECT_FALSE(bar.Overlaps(board)) << part;
            for (const char* other : {"HpGroup/Strip", "StepGroup", "ProgressGroup/Strip", "ProgressGroup/Text",
                                      "PauseBtn", "ReturnBtn", "Restart", "DrawGuideBtn", "DestroyBtn", "ChangeBtn"})
                EXPECT_FALSE(bar.Overlaps(ScreenRectOf(hud + other))) << part << " meets " << other;
        }
    }
}

}  // namespace
}  // namespace bw
