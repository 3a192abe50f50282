#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/ScreenLayer.h"

namespace bw {

class RectTransform;
class World;

// A screen-space UI layer drawn over the world. Put it on an object created
// with a RectTransform. A root canvas (one with no canvas above it) covers the
// screen: it scales the 1080 x 1920 reference so that the whole reference fits
// and extends along the longer side, so a wide or tall screen shows more room
// at the edges instead of cropping. Its world space is output pixels (origin
// bottom-left, y up), so screen points and world points of UI agree.
// Root canvases draw in ascending sortingOrder, equal orders in scene order;
// a nested canvas is an ordinary container.
class Canvas : public Component, public ScreenLayer {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    // Every text under the canvas is drawn this much larger, in the same boxes.
    float textScale = 1;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Output pixels per canvas unit.
    float scaleFactor() const;

    void Awake() override;
    // Matches a root canvas to the present screen size (done before every
    // drawing and hit test; call it after changing the screen in a test).
    void FitToScreen();

    // Fits every root canvas and runs the layout groups, as drawing does. Call it
    // when code needs the positions of children created in this frame.
    static void ForceUpdateCanvases();
    static void UpdateCanvases(World& world);
    // Root canvases of the world in drawing order.
    static std::vector<Canvas*> RootCanvases(World& world);

    // Its part in drawing: fitted and laid out, then its graphics in scene order.
    void Arrange() override;
    void AddPictures(DrawList& out, const AnimatedTest& animated) override;
    int DrawOrder() const override { return sortingOrder; }

    void Inspect(FieldList& out) const override;

private:
    RectTransform* Rect() const;
};

}  // namespace bw
