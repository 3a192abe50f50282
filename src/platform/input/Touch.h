#pragma once

#include "platform/engine/Math.h"

namespace bw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as of this frame. The mouse is finger 0.
struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace bw
