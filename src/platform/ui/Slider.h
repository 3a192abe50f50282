#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace bw {

class RectTransform;

// A value between minValue and maxValue shown by a fill (its anchors follow the
// value) and a handle; pressing or dragging sets it from the pointer.
// onValueChanged fires when the value changes.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    EventFloat onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Both re-clamp the value.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    bool ReceivesDrag() const override { return true; }
    void OnUiPointerDown(PointerEventData& e) override;
    void OnUiDrag(PointerEventData& e) override;
    void Inspect(FieldList& out) const override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);

    float _min = 0, _max = 1, _value = 0;
};

}  // namespace bw
