#pragma once

#include "platform/engine/Component.h"

namespace bw {

// On the main camera: widens the view on screens narrower than the board, so
// that at least devWidth world units across are always visible, clear of the
// safe-area inset the platform reports at the left and right edges
// (Screen::sideSafeInset; none on a desktop). Never zooms in on wide screens.
// Fits when the camera starts, and again whenever a desktop window is resized
// or the safe inset changes, always from the scene's own size.
class CameraAdapter : public Component {
public:
    float devWidth = 7;

    void Start() override;
    void LateUpdate() override;
    void Inspect(FieldList& out) const override;

    // The orthographic size that shows at least devWidth across a screen of the
    // given pixels between side margins of `sidePixels` each (the present size
    // when it already does).
    static float FittedSize(float orthographicSize, float devWidth, float screenWidth, float screenHeight,
                            float sidePixels = 0);

private:
    void Fit();

    bool _fitted = false;
    float _sceneSize = 0;   // the size the scene gave the camera
    float _fittedSize = 0;  // the size this adapter set last
    unsigned _screenGeneration = 0;
};

}  // namespace bw
