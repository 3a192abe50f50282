#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextAnchor.h"

namespace bw {

// One thing to draw, in output pixels with the origin top-left and y down (the
// way the backends draw). Built fresh each frame by the scene renderer.
struct DrawCommand {
    enum class Kind : uint8_t { Sprite, Fill, Text };
    Kind kind = Kind::Fill;
    SpritePtr sprite;    // Sprite
    Rect dst;            // x, y: top-left corner
    float rotation = 0;  // degrees clockwise about the centre of dst
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    bool clipped = false;
    // Driven by an animator alone: a change that only touches such commands may
    // be shown at the animation rate instead of every frame. Not part of the
    // picture, so equality ignores it.
    bool animated = false;
    Rect clip;  // top-left origin, when clipped
    // How much of dst is a passing scale (a pop growing in): the picture is
    // made at dst / motionScale, and its text at fontPixels / motionScale, and
    // drawn scaled to dst.
    float motionScale = 1;
    // Text: laid out inside dst by the backend.
    std::string text;
    float fontPixels = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;

    bool operator==(const DrawCommand& o) const;
    // The pixels it may touch (rotation included, clip applied).
    Rect Bounds() const;
};

struct DrawList {
    Color clearColor = Color::Black();
    int width = 0, height = 0;  // the output size the list was built for
    std::vector<DrawCommand> commands;

    void Reset(int outputWidth, int outputHeight, Color clear);
    // A rectangle of screen space (origin bottom-left, y up) in list space.
    Rect FromScreen(const Rect& screen) const {
        return {screen.x, height - screen.y - screen.height, screen.width, screen.height};
    }
    bool operator==(const DrawList& o) const = default;
    // Whether `next` differs from this list only in commands it marks animated.
    bool OnlyAnimationChangedIn(const DrawList& next) const;
};

}  // namespace bw
