#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

// An orthographic camera looking down the z axis at the world. Screen points
// are in pixels of the output, origin bottom-left, y up.
class Camera : public Component {
public:
    // Half the visible height, in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.11f, 0.13f, 0.18f, 1};

    // The camera tagged "MainCamera" (else the first camera) that is active and
    // enabled, or null. Looks through the scene, so keep the result for a frame
    // rather than calling it in tight loops.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Output pixels per world unit.
    float pixelsPerUnit() const;

    // z of the result: the point's distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z of the argument: distance in front of the camera; the result's z is the
    // camera's z plus that distance.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    void Inspect(FieldList& out) const override;
};

}  // namespace bw
