/*
 * Checks where toasts land relative to the controls of the screen beneath them, and in which order
 * toasts and pops are stacked. The tests drive the game through fixture commands, then read the
 * live object tree under the canvas. Placement is judged by comparing screen rectangles, with
 * InFront choosing which roots to search for controls. Stacking is judged by child order under
 * "Canvas/Pop", which toasts and pops share.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/PopMotion.h"
#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using nlohmann::json;
using test::Cmd;
using test::kDlg;
using test::kPop;
using ToastPlacementTest = test::DriverGameTest;

// The screens a player sees over which the controls a toast must leave clear:
// the topmost open pop, else the menus and the HUD.
std::vector<GameObject*> InFront(World& world) {
    const auto& pops = world.Find("Canvas/Pop")->children();
    // Walks from the last child back, since later siblings are drawn on top. Children without a
    // PopMotion are passed over, so a toast under the same parent doesn't hide the pop below it.
    for (auto it = pops.rbegin(); it != pops.rend(); ++it) {
        auto* motion = (*it)->GetComponent<PopMotion>();
        // A pop that is closing or dying no longer counts, so the search goes on to the one
        // beneath.
        if (motion && !motion->closing() && !(*it)->dying()) return {it->get()};
    }
    return {world.Find("Canvas/Dlg"), world.Find("Canvas/Hud")};
}

// At the phone's two sizes and a wide desktop window, two toasts shown over
// each screen that has buttons cover none of them.
TEST_F(ToastPlacementTest, AToastCoversNoButtonOfTheScreenItShowsOver) {
    struct Screen {
        const char* what;
        // Commands played in order after login; an empty list tests the screen that login leaves.
        std::vector<json> open;
    };
    auto open = [](const char* name) { return Cmd("screen.open", {{"name", name}}); };
    const Screen screens[] = {
        {"the main menu", {}},
        {"layer selection", {Cmd("click", {{"path", kDlg + "OpenDlg(Clone)/GameStart"}})}},
        {"the redemption code", {open("ConversionCodePop")}},
        {"talents", {open("SkillPop")}},
        {"stamina for a video", {open("AddStrPop")}},
        {"the resume prompt", {open("GameProgressPop")}},
        {"the rating prompt", {open("EvaluatePop")}},
        {"settings", {open("SetPop")}},
        {"the day's reward", {open("DailyRewardPop")}},
        {"the battle HUD", {Cmd("layer.start", {{"layer", 2}})}},
        {"the revive offer", {Cmd("layer.start", {{"layer", 2}}), Advance(1), open("LoseAdsPop")}},
        {"the win pop", {Cmd("layer.start", {{"layer", 2}}), Advance(1), open("WinPop")}},
    };
    const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {1600, 1000}};
    for (auto [width, height] : sizes)
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.what) + " at " + std::to_string(width) + "x" + std::to_string(height));
            // Each of the 36 pairs of size and screen starts afresh, so no pop or toast carries
            // over. The first pass tears down what the test framework set up.
            TearDown();
            SetUp();
            LogIn();
            Do(Cmd("screen.resize", {{"width", width}, {"height", height}}));
            for (const json& step : screen.open) Do(step);
            Do(Advance(1));
            Do(Cmd("toast", {{"text", "兑换码有误"}}));
            Do(Cmd("toast", {{"text", "已经兑换过了"}}));
            Do(Advance(0.5));
            World& world = Engine::Current().world();
            std::vector<Rect> toasts;
            for (const auto& child : world.Find("Canvas/Pop")->children())
                if (child->name() == "Toast(Clone)" && !child->dying())
                    toasts.push_back(child->Find("Bg")->GetComponent<Graphic>()->ScreenRect());
            // Both toasts must still be up, or the overlap checks below would pass with nothing to
            // compare.
            ASSERT_EQ(toasts.size(), 2u);
            int buttons = 0;
            for (GameObject* root : InFront(world))
                for (Selectable* control : root->GetComponentsInChildren<Selectable>()) {
                    Graphic* face = control->GetComponent<Graphic>();
                    // Without a Graphic there is no rectangle to compare, so the control isn't
                    // counted either.
                    if (!face) continue;
                    ++buttons;
                    for (const Rect& toast : toasts)
                        EXPECT_FALSE(toast.Overlaps(face->ScreenRect())) << control->gameObject().Path();
                }
            // Fails a screen that never opened, which would otherwise pass with no buttons
            // checked.
            EXPECT_GT(buttons, 0);
        }
}

TEST_F(ToastPlacementTest, APopOpenedWhileAToastShowsIsDrawnBeneathIt) {
    LogIn();
    Do(Cmd("toast", {{"text", "金币不足"}}));
    Do(Cmd("screen.open", {{"name", "SetPop"}}));
    Do(Advance(0.2));
    const auto& layer = Engine::Current().world().Find("Canvas/Pop")->children();
    ASSERT_GE(layer.size(), 2u);
    // The toast came first, so plain append order would leave SetPop last and drawn over it.
    EXPECT_EQ(layer.back()->name(), "Toast(Clone)");
    EXPECT_TRUE(Shows(kPop + "SetPop(Clone)"));
}

}  // namespace
}  // namespace bw
