#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/DraggableValue.h"

namespace bw {

class RectTransform;

// A handle sliding in a track: value 0..1 (0 at the start of the direction),
// size 0..1 (the handle's share of the track). Pressing or dragging moves the
// handle to the pointer. onValueChanged fires when the value changes. A
// scroll view drives its scrollbars and follows them.
class Scrollbar : public DraggableValue {
public:
    Ref<RectTransform> handleRect;
    // 0: continuous; n > 1: the value snaps to n evenly spaced steps.
    int numberOfSteps = 0;

    float size() const { return _size; }
    void SetSize(float s);

    void Inspect(FieldList& out) const override;

protected:
    float Constrain(float v) const override;
    void UpdateVisuals() override;
    void SetFromPointer(Vec2 screen) override;

private:
    float _size = 0.2f;
};

}  // namespace bw
