#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Answers "how is only part of a vector picture rasterised?": the same SVG
// text with its root's canvas narrowed to a window of the picture, so the
// rasteriser draws that window alone, at the same scale. A backdrop larger
// than the screen then costs what the screen shows of it.
class SvgWindow {
public:
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;  // user units of the root
    };

    // The root's canvas: its viewBox, when its width and height (if given)
    // repeat the viewBox's size, so that a user unit is a pixel of the picture
    // as drawn. Nothing for a root this cannot read that plainly.
    static std::optional<Box> CanvasOf(std::string_view svg);
    // `svg` showing only `window` of its canvas, one pixel per user unit.
    // Nothing when the root cannot be rewritten.
    static std::optional<std::string> Narrowed(std::string_view svg, const Box& window);
    // `svg` drawn whole onto `width` x `height` pixels whatever its own
    // proportions, each axis scaled on its own. Nothing when the root cannot be
    // read plainly (see CanvasOf).
    static std::optional<std::string> Stretched(std::string_view svg, int width, int height);
};

}  // namespace bw
