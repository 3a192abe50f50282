#pragma once

#include "platform/engine/Math.h"

namespace bw {

// What a collider learns of the pointer with each press, drag and release:
// the input layer has already looked at the UI, so a component never asks
// back up for the pointer or re-tests the UI itself.
struct PointerEvent {
    Vec2 position;  // screen pixels, origin bottom-left, y up
    int fingerId = 0;
    // UI took the press; a collider then only hears of it by an explicit feed.
    bool overUi = false;
};

}  // namespace bw
