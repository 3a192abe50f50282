/*
 * Tracks whether the control is held down and tints its target graphic to match. The tint is
 * worked out afresh in each LateUpdate, so a change of flag, colour or parent group needs no
 * notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTraversal.h"

namespace bw {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UiTraversal::StateOf(gameObject()).interactable;
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor);
}

// Drops a press in progress, so the control does not come back looking pressed.
void Selectable::OnDisable() {
    _pressed = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(normalColor);
}

void Selectable::OnUiPointerDown(PointerEventData&) { _pressed = IsInteractable(); }
void Selectable::OnUiPointerUp(PointerEventData&) { _pressed = false; }

void Selectable::Inspect(FieldList& out) const {
    out.Field("interactable", interactable);
    out.Field("effectivelyInteractable", IsInteractable());
}

}  // namespace bw
