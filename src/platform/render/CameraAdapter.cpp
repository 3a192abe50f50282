/*
 * Widens an orthographic camera until the wanted width fits between the side margins. Start makes
 * the first fit and LateUpdate repeats it when the screen generation changes. Fit keeps the
 * scene's size apart from the size it set, so repeated fits do not build on each other.
 */
#include "platform/render/CameraAdapter.h"

#include <algorithm>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/os/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace bw {

float CameraAdapter::FittedSize(float orthographicSize, float devWidth, float screenWidth, float screenHeight,
                                float sidePixels) {
    if (screenWidth <= 0 || screenHeight <= 0) return orthographicSize;
    // Margins of more than a third of the width each are a broken report, not a phone.
    float usable = std::max(screenWidth - 2 * std::max(0.0f, sidePixels), screenWidth / 3);
    // The whole screen must span more than devWidth so that the usable part alone shows it: 7
    // units on 1000 pixels with margins of 100 need 7 * 1000 / 800 = 8.75. At 2000 pixels high the
    // aspect is 0.5, so the size becomes 8.75.
    float needed = devWidth * screenWidth / usable;
    float aspect = screenWidth / screenHeight;
    float visibleWidth = 2 * orthographicSize * aspect;
    return visibleWidth < needed ? needed / (2 * aspect) : orthographicSize;
}

void CameraAdapter::Start() {
    if (!GetComponent<Camera>()) {
        Debug::LogWarning("CameraAdapter on " + gameObject().Path() + " has no Camera beside it");
        return;
    }
    Fit();
}

void CameraAdapter::LateUpdate() {
    // _fitted stays false when Start found no camera, so no later fit is tried.
    if (_fitted && Screen::generation() != _screenGeneration) Fit();
}

void CameraAdapter::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    // A size set by game code since the last fit becomes the scene's size.
    if (!_fitted || camera->orthographicSize != _fittedSize) _sceneSize = camera->orthographicSize;
    float width = static_cast<float>(camera->pixelWidth());
    _fittedSize = FittedSize(_sceneSize, devWidth, width, static_cast<float>(camera->pixelHeight()),
                             static_cast<float>(Screen::sideSafeInset()));
    camera->orthographicSize = _fittedSize;
    _screenGeneration = Screen::generation();
    _fitted = true;
}

void CameraAdapter::Inspect(FieldList& out) const { out.Field("devWidth", devWidth); }

}  // namespace bw
