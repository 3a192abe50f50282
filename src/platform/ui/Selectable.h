#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEventHandler.h"

namespace bw {

class Graphic;

// Base of the controls the player presses. A control that is not interactable
// (or sits under a group that is not) still catches the pointer, so nothing
// beneath it fires, but does nothing itself.
class Selectable : public Component, public UiEventHandler {
public:
    bool interactable = true;
    // Tinted by the control's state; the Graphic on the same object by default.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool ReceivesPress() const override { return true; }
    void OnUiPointerDown(PointerEventData& e) override;
    void OnUiPointerUp(PointerEventData& e) override;

    void Inspect(FieldList& out) const override;

private:
    bool _pressed = false;
};

}  // namespace bw
