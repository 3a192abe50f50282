/*
 * Turns value and size into handle anchors, and a pointer position back into a value. Both
 * conversions treat 1 - size as the handle's free travel and mirror it when reversed, so they have
 * to change together.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bw {

float Scrollbar::Constrain(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    // Rounds to the nearest stop, both ends included: with 5 steps, 0.6 becomes round(2.4) / 4 =
    // 0.5. A count of 1 would divide by zero.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetSize(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == _size) return;
    _size = s;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // Value 0.5 with size 0.2 places the handle from 0.4 to 0.6.
    float start = _value * (1 - _size);
    if (Reversed()) start = 1 - _size - start;
    Vec2 min = Horizontal() ? Vec2{start, 0} : Vec2{0, start};
    Vec2 max = Horizontal() ? Vec2{start + _size, 1} : Vec2{1, start + _size};
    handle->SetAnchors(min, max);
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    RectTransform* track = handleRect && handleRect->parent()
                               ? dynamic_cast<RectTransform*>(handleRect->parent())
                               : gameObject().transformAs<RectTransform>();
    if (!track) return;
    Along along = AlongTrack(*track, screen);
    float free = along.length * (1 - _size);
    // A handle that fills the track has no travel to divide by, so the value stays.
    if (free <= 0) return;
    float t = (along.at - along.length * _size / 2) / free;  // the pointer holds the handle's middle
    SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::Inspect(FieldList& out) const {
    Selectable::Inspect(out);
    out.Field("value", _value);
    out.Field("size", _size);
}

}  // namespace bw
