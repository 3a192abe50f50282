/*
 * Compares the pressed state with the shown one once a frame and applies the difference, so
 * releasing or leaving the button needs no handler here.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void Button::OnUiPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::LateUpdate() {
    Selectable::LateUpdate();
    ShowPressed(isPressed() && IsInteractable());
}

void Button::OnDisable() {
    Selectable::OnDisable();
    ShowPressed(false);
}

void Button::ShowPressed(bool pressed) {
    // A repeated call with true would save pressedSprite as the normal sprite and shift the
    // children again.
    if (pressed == _showingPressed) return;
    _showingPressed = pressed;
    if (auto* image = dynamic_cast<Image*>(targetGraphic.Get()); image && pressedSprite) {
        if (pressed) _normalSprite = image->sprite;
        image->sprite = pressed ? pressedSprite : _normalSprite;
    }
    // Undone by its negative: with {0, -4} a child at y 10 goes to 6, then back to 10.
    Vec2 shift = pressed ? pressedShift : -pressedShift;
    if (shift.x == 0 && shift.y == 0) return;
    for (const auto& child : gameObject().children())
        if (auto* rect = child->transformAs<RectTransform>())
            rect->SetAnchoredPosition(rect->anchoredPosition() + shift);
}

}  // namespace bw
