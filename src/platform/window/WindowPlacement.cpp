/*
 * Computes a window's rectangle: Fit shrinks both sides by one scale, then leaves the position to
 * Centre.
 */
#include "platform/window/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace bw {

WindowPlacement::Rect WindowPlacement::Fit(int width, int height, const Rect& usable, int minSide) {
    if (width > usable.width || height > usable.height) {
        // The tighter side sets the scale: 1000 x 2000 in 1920 x 1000 gives 0.5, so 500 x 1000.
        double scale = std::min(static_cast<double>(usable.width) / width,
                                static_cast<double>(usable.height) / height);
        width = static_cast<int>(std::lround(width * scale));
        height = static_cast<int>(std::lround(height * scale));
    }
    // The floor comes last, so it wins over fitting.
    return Centre(std::max(width, minSide), std::max(height, minSide), usable);
}

WindowPlacement::Rect WindowPlacement::Centre(int width, int height, const Rect& usable) {
    int x = usable.x + std::max(0, (usable.width - width) / 2);
    int y = usable.y + std::max(0, (usable.height - height) / 2);
    return {x, y, width, height};
}

}  // namespace bw
