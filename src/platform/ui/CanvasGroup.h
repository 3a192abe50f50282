#pragma once

#include "platform/engine/Component.h"

namespace bw {

// Fades and locks a panel with all its children. Groups nest by multiplying.
class CanvasGroup : public Component {
public:
    // Shown clamped to 0..1; the stored value may pass the ends (fades step past them).
    float alpha = 1;
    bool interactable = true;    // false: selectables below ignore the pointer
    bool blocksRaycasts = true;  // false: the pointer passes through to what lies below
    // The part of the panel's scale that is only passing (a pop growing in):
    // its pictures keep their size at rest, so each step of the motion scales
    // one picture instead of making a new one.
    float motionScale = 1;

    void Inspect(FieldList& out) const override;
};

}  // namespace bw
