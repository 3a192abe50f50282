#include "platform/render/CameraAdapter.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/os/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace bw {

float CameraAdapter::FittedSize(float orthographicSize, float devWidth, float screenWidth,
                                float screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return orthographicSize;
    float aspect = screenWidth / screenHeight;
    float visibleWidth = 2 * orthographicSize * aspect;
    return visibleWidth < devWidth ? devWidth / (2 * aspect) : orthographicSize;
}

void CameraAdapter::Start() {
    if (!GetComponent<Camera>()) {
        Debug::LogWarning("CameraAdapter on " + gameObject().Path() + " has no Camera beside it");
        return;
    }
    Fit();
}

void CameraAdapter::LateUpdate() {
    if (_fitted && Screen::generation() != _screenGeneration) Fit();
}

void CameraAdapter::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    // A size set by game code since the last fit becomes the scene's size.
    if (!_fitted || camera->orthographicSize != _fittedSize) _sceneSize = camera->orthographicSize;
    _fittedSize = FittedSize(_sceneSize, devWidth, static_cast<float>(camera->pixelWidth()),
                             static_cast<float>(camera->pixelHeight()));
    camera->orthographicSize = _fittedSize;
    _screenGeneration = Screen::generation();
    _fitted = true;
}

void CameraAdapter::Inspect(FieldList& out) const { out.Field("devWidth", devWidth); }

}  // namespace bw
