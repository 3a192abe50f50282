#pragma once

#include "platform/engine/Math.h"

namespace bw {

class Camera;
class RectTransform;

// Point conversions between the screen, the world and UI rectangles.
class RectTransformUtility {
public:
    // The screen point in `rect`'s local space (where its anchored children
    // live: for "Canvas/Pop", a point for a child's anchored position when the
    // child's anchors sit at the centre). `camera` null for screen-space canvases.
    // False when the point cannot be converted (a degenerate scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& localPoint);
    // A world point through a camera to the screen; without a camera the
    // point is taken as already on the screen (screen-space UI).
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
};

}  // namespace bw
