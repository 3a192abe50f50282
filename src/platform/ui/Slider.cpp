#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const { return _max == _min ? 0.0f : (_value - _min) / (_max - _min); }
void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * t); }

void Slider::UpdateVisuals() {
    float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        if (reversed)
            lo = 1 - t;
        else
            hi = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1 - t : t;
        Vec2 min = horizontal ? Vec2{at, 0} : Vec2{0, at};
        Vec2 max = horizontal ? Vec2{at, 1} : Vec2{1, at};
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    if (fillRect && fillRect->parent()) area = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!area && handleRect && handleRect->parent())
        area = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!area) area = gameObject().transformAs<RectTransform>();
    if (!area) return;
    Vec3 local = area->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = area->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnUiPointerDown(PointerEventData& e) {
    Selectable::OnUiPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnUiDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Inspect(FieldList& out) const {
    Selectable::Inspect(out);
    out.Field("minValue", _min);
    out.Field("maxValue", _max);
    out.Field("value", _value);
}

}  // namespace bw
