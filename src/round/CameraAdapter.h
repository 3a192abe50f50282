#pragma once

#include "platform/engine/Component.h"

namespace bw {

// On the main camera: widens the view on screens narrower than the board, so
// that at least devWidth world units across are always visible. Never zooms in
// on wide screens. Runs once, when the camera starts.
class CameraAdapter : public Component {
public:
    float devWidth = 7;

    void Start() override;
    void Inspect(Inspector& out) const override;

    // The orthographic size that shows at least devWidth across a screen of the
    // given pixels (the present size when it already does).
    static float FittedSize(float orthographicSize, float devWidth, float screenWidth, float screenHeight);
};

}  // namespace bw
