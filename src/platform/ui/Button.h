#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Selectable.h"

namespace bw {

// Raises onClick when pressed and released over it while interactable.
//     _startSub = button->onClick.Subscribe([this] { StartGame(); });
//
// The pressed look: while held, the target Image shows pressedSprite (when
// set) and the button's children (label, icon) move by pressedShift, so the
// face looks pushed in; both go back on release, on leaving the button and on
// disabling it.
class Button : public Selectable {
public:
    EventVoid onClick;
    SpritePtr pressedSprite;
    Vec2 pressedShift{0, 0};

    void OnUiPointerClick(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);

    bool _showingPressed = false;
    SpritePtr _normalSprite;
};

}  // namespace bw
