#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace bw {

class RectTransform;

// A handle sliding in a track: value 0..1 (0 at the start of the direction),
// size 0..1 (the handle's share of the track). Pressing or dragging moves the
// handle to the pointer. onValueChanged fires when the value changes. A
// scroll view drives its scrollbars and follows them.
class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // 0: continuous; n > 1: the value snaps to n evenly spaced steps.
    int numberOfSteps = 0;
    EventFloat onValueChanged;

    float value() const { return _value; }
    // Clamped to 0..1 (and snapped to the steps).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return _size; }
    void SetSize(float s);

    void Awake() override;
    bool ReceivesDrag() const override { return true; }
    void OnUiPointerDown(PointerEventData& e) override;
    void OnUiDrag(PointerEventData& e) override;
    void Inspect(FieldList& out) const override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);

    float _value = 0;
    float _size = 0.2f;
};

}  // namespace bw
