#pragma once

namespace bw {

// The size in pixels of what the game draws to: the window's drawable (output
// pixels on a high-DPI display), the screenshot surface, or the 1080 x 1920
// reference phone in headless runs. Set only by the presentation layer; read
// by cameras, canvases and input.
class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    static int width();
    static int height();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    // Sizes below 1 pixel are refused (a minimised window reports 0).
    static void SetSize(int width, int height);
    // Increases by one whenever the size or the safe inset changes, so layouts can tell.
    static unsigned generation();
    // Pixels at the left or right edge (the wider of the two) that rounded
    // corners or system gestures take; 0 where the platform reports none.
    static int sideSafeInset();
    static void SetSideSafeInset(int pixels);
};

}  // namespace bw
