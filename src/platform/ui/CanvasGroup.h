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

    void Inspect(FieldList& out) const override;
};

}  // namespace bw
