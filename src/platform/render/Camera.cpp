/*
 * Maps points between world units and output pixels for an orthographic view, and finds the main
 * camera. Both conversions put the transform's position at the centre of the screen and use one
 * scale, pixelsPerUnit, on both axes, so they undo each other. Only the position is read: turning
 * the camera does not change the result.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"

namespace bw {

Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : engine->world().FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        // Just the fallback: the loop goes on, as a tagged camera may come later.
        if (!first) first = camera;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::pixelsPerUnit() const {
    // The floor keeps the division finite for a zero or negative size. Size 5 on 1000 pixels of
    // height gives 1000 / 10 = 100 pixels per unit.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return static_cast<float>(pixelHeight()) / (2 * size);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = transform().position();
    float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + pixelWidth() * 0.5f, (world.y - eye.y) * ppu + pixelHeight() * 0.5f,
            world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = transform().position();
    float ppu = pixelsPerUnit();
    return {(screen.x - pixelWidth() * 0.5f) / ppu + eye.x, (screen.y - pixelHeight() * 0.5f) / ppu + eye.y,
            eye.z + screen.z};
}

void Camera::Inspect(FieldList& out) const {
    out.Field("orthographicSize", orthographicSize);
    out.Field("pixelWidth", pixelWidth());
    out.Field("pixelHeight", pixelHeight());
}

}  // namespace bw
