#pragma once

#include "platform/engine/Component.h"

namespace bw {

// Clips the drawing and the hit tests of everything below its object to its
// rectangle (the viewport of a scroll view).
class RectMask2D : public Component {};

}  // namespace bw
