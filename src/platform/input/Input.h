#pragma once

#include "platform/engine/Math.h"
#include "platform/input/Touch.h"

namespace bw {

// What game code reads about the pointer, for the current game. Without an
// input system (plain engine tests) nothing is pressed and there are no touches.
class Input {
public:
    // The primary pointer in screen pixels (origin bottom-left, y up).
    static Vec3 mousePosition();
    // Button 0 is the primary pointer (a finger or the left mouse button).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    // Touch i of this frame; a default touch when out of range.
    static Touch GetTouch(int index);
    // Esc or the Android back key was pressed this frame.
    static bool GetBackDown();
};

}  // namespace bw
