/*
 * Enlarges the orthographic size of the camera on the same object when the screen would show less
 * than devWidth across.
 */
#include "round/CameraAdapter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/os/Debug.h"
#include "platform/render/Camera.h"

namespace bw {

// The orthographic size is half the visible height. Size 5 on 1080 x 1920 has aspect 0.5625 and
// shows 5.625 units; for a devWidth of 7 the size becomes 7 / 1.125, about 6.22. A screen without
// area returns the size unchanged and avoids the division by zero.
float CameraAdapter::FittedSize(float orthographicSize, float devWidth, float screenWidth, float screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return orthographicSize;
    float aspect = screenWidth / screenHeight;
    float visibleWidth = 2 * orthographicSize * aspect;
    return visibleWidth < devWidth ? devWidth / (2 * aspect) : orthographicSize;
}

void CameraAdapter::Start() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Debug::LogWarning("CameraAdapter on " + gameObject().Path() + " has no Camera beside it");
        return;
    }
    camera->orthographicSize = FittedSize(camera->orthographicSize, devWidth, static_cast<float>(camera->pixelWidth()),
                                          static_cast<float>(camera->pixelHeight()));
}

void CameraAdapter::Inspect(Inspector& out) const { out.Field("devWidth", devWidth); }

}  // namespace bw
