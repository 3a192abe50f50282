#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

// One pointer (a finger, or the mouse as finger 0) as the UI sees it.
// Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                    // since the last event of this pointer
    Vec2 scrollDelta;              // wheel steps, for scroll events
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    Ref<GameObject> pressedOver;   // topmost object hit at the press
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace bw
