/*
 * Checks the arithmetic that places a window inside a usable area, given as plain rectangles, so
 * no real display is needed. Fit may shrink the size to the area, while Centre keeps it and only
 * chooses the position.
 */
#include <gtest/gtest.h>

#include "platform/window/WindowPlacement.h"

namespace bw {
namespace {

using Rect = WindowPlacement::Rect;

TEST(WindowPlacement, ARememberedWindowShrinksToTheUsableAreaKeepingItsShape) {
    const Rect desk{0, 0, 1600, 1200};
    const Rect belowPanel{0, 32, 1600, 1168};
    struct Case {
        int width, height;
        Rect usable;
        Rect expected;
    } cases[] = {
        {540, 960, desk, {530, 120, 540, 960}},              // fits: kept, centred
        {1700, 3000, desk, {460, 0, 680, 1200}},             // taller and wider than the display
        {3000, 600, desk, {0, 440, 1600, 320}},              // only too wide
        {675, 1200, belowPanel, {471, 32, 657, 1168}},       // a panel takes the top rows
        {600, 8000, {1600, 0, 1280, 1024}, {2180, 0, 120, 1024}},  // a second monitor; never below 120
    };
    // One scale serves both sides: 1700 x 3000 on the desk takes 1200 / 3000 = 0.4, giving 680 x
    // 1200 at x = (1600 - 680) / 2 = 460.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Rect got = WindowPlacement::Fit(c.width, c.height, c.usable, 120);
        EXPECT_EQ(got, c.expected) << got.x << "," << got.y << " " << got.width << " x " << got.height;
    }
}

TEST(WindowPlacement, AnAskedSizeIsKeptAndNeverPlacedAboveOrLeftOfTheUsableArea) {
    // Centring would give x = (1600 - 1700) / 2 = -50, so it is held at the area's left edge, 0,
    // and y likewise at 32.
    EXPECT_EQ(WindowPlacement::Centre(1700, 3000, {0, 32, 1600, 1168}), (Rect{0, 32, 1700, 3000}));
    EXPECT_EQ(WindowPlacement::Centre(400, 800, {0, 0, 1600, 1200}), (Rect{600, 200, 400, 800}));
}

}  // namespace
}  // namespace bw
