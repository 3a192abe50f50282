/*
 * Keeps one constrained value and hands presses and drags to the subclass's SetFromPointer while
 * the control is interactable.
 */
#include "platform/ui/DraggableValue.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void DraggableValue::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void DraggableValue::Set(float v, bool notify) {
    v = Constrain(v);
    // Compared after constraining: if 3.2 snaps to a stored 3, nothing is redrawn or notified.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

DraggableValue::Along DraggableValue::AlongTrack(const RectTransform& track, Vec2 screen) const {
    Vec3 local = track.InverseTransformPoint({screen.x, screen.y, 0});
    // A centred track 200 wide has r.x = -100, so local x -50 gives at = 50.
    Rect r = track.rect();
    return Horizontal() ? Along{local.x - r.x, r.width} : Along{local.y - r.y, r.height};
}

void DraggableValue::OnUiPointerDown(PointerEventData& e) {
    Selectable::OnUiPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void DraggableValue::OnUiDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace bw
