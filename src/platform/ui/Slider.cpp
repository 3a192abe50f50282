/*
 * Maps a value in a range to fill and handle anchors, and a pointer position back to a value.
 * Drawing and dragging meet in the normalised 0..1 position, and each flips it for reversed
 * directions.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    // The picture depends on the range too: value 5 moves from one half to one quarter when the
    // maximum goes from 10 to 20, though the value itself is unchanged.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // Ordering the limits keeps clamp's bounds valid while the minimum is above the maximum, as
    // can happen between two setter calls.
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const { return _max == _min ? 0.0f : (_value - _min) / (_max - _min); }
void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * t); }

void Slider::UpdateVisuals() {
    float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        float& lo = Horizontal() ? min.x : min.y;
        float& hi = Horizontal() ? max.x : max.y;
        // Only one edge moves: at t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        if (Reversed())
            lo = 1 - t;
        else
            hi = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1 - t : t;
        Vec2 min = Horizontal() ? Vec2{at, 0} : Vec2{0, at};
        Vec2 max = Horizontal() ? Vec2{at, 1} : Vec2{1, at};
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the fill's parent, then the handle's, then the slider's own rectangle.
    RectTransform* area = nullptr;
    if (fillRect && fillRect->parent()) area = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!area && handleRect && handleRect->parent())
        area = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!area) area = gameObject().transformAs<RectTransform>();
    if (!area) return;
    Along along = AlongTrack(*area, screen);
    float t = along.length > 0 ? along.at / along.length : 0;
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::Inspect(FieldList& out) const {
    Selectable::Inspect(out);
    out.Field("minValue", _min);
    out.Field("maxValue", _max);
    out.Field("value", _value);
}

}  // namespace bw
