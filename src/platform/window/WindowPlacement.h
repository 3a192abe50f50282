#pragma once

namespace bw {

// Where a window opens on a display: inside its usable area (the display less the panels
// and docks the desktop keeps), so neither its title bar nor its bottom edge is out of reach.
struct WindowPlacement {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };

    // A remembered size made smaller, keeping its shape, until it fits `usable`; never
    // below `minSide` on either side. Centred in `usable`.
    static Rect Fit(int width, int height, const Rect& usable, int minSide);
    // `width` × `height` as asked, centred in `usable` and moved to its top left corner
    // where it is larger.
    static Rect Centre(int width, int height, const Rect& usable);
};

}  // namespace bw
