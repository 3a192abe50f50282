#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/DraggableValue.h"

namespace bw {

class RectTransform;

// A value between minValue and maxValue shown by a fill (its anchors follow the
// value) and a handle; pressing or dragging sets it from the pointer.
// onValueChanged fires when the value changes.
class Slider : public DraggableValue {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool wholeNumbers = false;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Both re-clamp the value.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Inspect(FieldList& out) const override;

protected:
    float Constrain(float v) const override;
    void UpdateVisuals() override;
    void SetFromPointer(Vec2 screen) override;

private:
    float _min = 0, _max = 1;
};

}  // namespace bw
