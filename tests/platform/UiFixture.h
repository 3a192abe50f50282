#pragma once

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace bw::test {

// A headless engine with input, a 1080 x 1920 screen and one root canvas
// "Canvas" with the three layers Dlg, Hud and Pop.
class UiTest : public EngineTest {
protected:
    UiTest() : input(engine()) {
        Screen::SetSize(1080, 1920);
        GameObject& c = world().Create<RectTransform>("Canvas");
        c.AddComponent<Canvas>();
        dlg = &UiFactory::Stretched(c, "Dlg");
        hud = &UiFactory::Stretched(c, "Hud");
        pop = &UiFactory::Stretched(c, "Pop");
        canvas = &c;
    }

    void Tap(Vec2 p) {
        input.PointerDown(0, p);
        Frames(1);
        input.PointerUp(0, p);
        Frames(1);
    }

    InputSystem input;
    GameObject* canvas = nullptr;
    GameObject* dlg = nullptr;
    GameObject* hud = nullptr;
    GameObject* pop = nullptr;
};

}  // namespace bw::test
