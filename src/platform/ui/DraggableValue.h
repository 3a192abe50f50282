#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/ui/Selectable.h"

namespace bw {

class RectTransform;

// A control whose value the player sets by pressing or dragging along it (a
// slider, a scrollbar). The kind decides which values it may take, how it
// shows the value and how a pointer point maps to a value; the base keeps the
// value, follows the pointer and fires onValueChanged when the value changes.
class DraggableValue : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    EventFloat onValueChanged;

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }

    void Awake() override;
    bool ReceivesDrag() const override { return true; }
    void OnUiPointerDown(PointerEventData& e) override;
    void OnUiDrag(PointerEventData& e) override;

protected:
    // A pointer point along a track, in the track's units along the direction's axis.
    struct Along {
        float at = 0;      // from the track's low edge (left or bottom)
        float length = 0;  // the track's extent on that axis
    };

    bool Horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    // Where the screen point lies along `track`.
    Along AlongTrack(const RectTransform& track, Vec2 screen) const;

    void Set(float v, bool notify);
    // The value `v` becomes (clamped to the range, snapped to steps).
    virtual float Constrain(float v) const = 0;
    virtual void UpdateVisuals() = 0;
    virtual void SetFromPointer(Vec2 screen) = 0;

    float _value = 0;
};

}  // namespace bw
