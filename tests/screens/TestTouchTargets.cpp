// Every control a finger presses is at least 48 dp on its shorter side on a
// phone 411 dp wide: 126 canvas units of the 1080 wide reference screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "app/ServiceSetup.h"

namespace bw {
namespace {

constexpr float kFingerUnits = 1080.0f * 48 / 411;  // 126

// Controls that are not pressed by a finger.
const std::set<std::string> kNotPressed{
    "Prefabs/UI/Hud/HudPanel:BossBloodGroup/Slider",  // shows the boss's hit points
    "Prefabs/UI/Dlg/FirstLvSelectDlg:Scroll View/Bar",  // follows the cards as they are swiped
};

class TouchTargetTest : public test::MenuTest {
protected:
    TouchTargetTest() { ServiceSetup::RegisterTemplates(engine().templates()); }

    // Where a press reaches the control: its own rectangle and every picture
    // under it that catches the pointer, down to the next control.
    static Rect CatchingArea(const Selectable& control) {
        Rect area = control.gameObject().transformAs<RectTransform>()->WorldRect();
        std::vector<Graphic*> graphics;
        control.gameObject().GetComponentsInChildren<Graphic>(graphics, true);
        for (Graphic* g : graphics) {
            if (!g->raycastTarget || !g->rectTransform()) continue;
            const GameObject* owner = &g->gameObject();
            bool nested = false;
            for (const GameObject* o = owner; o && o != &control.gameObject(); o = o->parent())
                nested = nested || o->GetComponent<Selectable>();
            if (nested) continue;
            const Rect r = g->rectTransform()->WorldRect();
            const float x0 = std::min(area.x, r.x), y0 = std::min(area.y, r.y);
            const float x1 = std::max(area.x + area.width, r.x + r.width);
            const float y1 = std::max(area.y + area.height, r.y + r.height);
            area = {x0, y0, x1 - x0, y1 - y0};
        }
        return area;
    }

};

TEST_F(TouchTargetTest, EveryControlIsAFingerWide) {
    Launch();
    const float unitsPerPixel = 1 / At("Canvas").GetComponent<Canvas>()->scaleFactor();
    ForEachScreenTemplate([&](const std::string& path, GameObject& screen) {
        std::vector<Selectable*> controls;
        screen.GetComponentsInChildren<Selectable>(controls, true);
        for (Selectable* control : controls) {
            const std::string where = path + ":" + PathIn(screen, control->gameObject());
            if (kNotPressed.count(where)) continue;
            const Rect box = CatchingArea(*control);
            const float shorter = std::min(box.width, box.height) * unitsPerPixel;
            EXPECT_GE(std::lround(shorter), std::lround(kFingerUnits))
                << where << " is " << box.width * unitsPerPixel << " x " << box.height * unitsPerPixel;
        }
    });
}

}  // namespace
}  // namespace bw
