/*
 * Converts points between the screen, the world and a UI rectangle's local space. A null camera
 * means that screen and world coordinates coincide; the containment test always works that way, so
 * it suits screen-space canvases.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace bw {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec2& localPoint) {
    Vec3 world = camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}) : Vec3(screenPoint);
    Vec3 scale = rect.lossyScale();
    // A scale near zero has no usable inverse. On false, localPoint is left untouched, so callers
    // must check the result.
    if (std::fabs(scale.x) < 1e-8f || std::fabs(scale.y) < 1e-8f) return false;
    localPoint = rect.InverseTransformPoint(world).xy();
    return true;
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, local) &&
           rect.rect().Contains(local);
}

}  // namespace bw
