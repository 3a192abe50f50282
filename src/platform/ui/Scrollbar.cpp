#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == _size) return;
    _size = s;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float start = _value * (1 - _size);
    if (reversed) start = 1 - _size - start;
    Vec2 min = horizontal ? Vec2{start, 0} : Vec2{0, start};
    Vec2 max = horizontal ? Vec2{start + _size, 1} : Vec2{1, start + _size};
    handle->SetAnchors(min, max);
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    RectTransform* track = handleRect && handleRect->parent()
                               ? dynamic_cast<RectTransform*>(handleRect->parent())
                               : gameObject().transformAs<RectTransform>();
    if (!track) return;
    Vec3 local = track->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = track->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float length = horizontal ? r.width : r.height;
    float free = length * (1 - _size);
    if (free <= 0) return;
    float along = horizontal ? local.x - r.x : local.y - r.y;
    float t = (along - length * _size / 2) / free;  // the pointer holds the handle's middle
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetValue(t);
}

void Scrollbar::OnUiPointerDown(PointerEventData& e) {
    Selectable::OnUiPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnUiDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::Inspect(FieldList& out) const {
    Selectable::Inspect(out);
    out.Field("value", _value);
    out.Field("size", _size);
}

}  // namespace bw
