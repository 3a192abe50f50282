#pragma once

#include "platform/engine/Math.h"

namespace bw {

// What the groups and masks above a UI element do to it.
struct UiNodeState {
    float alpha = 1;             // product of the canvas groups' alphas (each clamped)
    bool interactable = true;    // every group above is interactable
    bool blocksRaycasts = true;  // every group above blocks raycasts
    float motionScale = 1;       // product of the groups' passing scales
    float textScale = 1;         // product of the canvases' text scales
    bool clipped = false;
    Rect clip;  // screen pixels, origin bottom-left, when clipped
};

}  // namespace bw
