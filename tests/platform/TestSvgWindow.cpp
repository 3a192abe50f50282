// Narrowing a picture's canvas to the part a screen shows: which roots can be
// read plainly enough, and that the narrowed text keeps the rest of the picture.
#include <gtest/gtest.h>

#include "platform/render/SvgWindow.h"

namespace bw::test {
namespace {

// Feeds short SVG texts to CanvasOf and Narrowed and checks the box or text that comes back. Both
// answer with an empty optional when the root cannot be read plainly. The second test passes
// Narrowed's result back through CanvasOf, so the two must agree on how a canvas is written.
TEST(SvgWindow, OnlyARootWhoseUnitsArePixelsHasACanvas) {
    struct Case {
        const char* name;
        const char* root;
        bool readable;
        SvgWindow::Box canvas;
    } cases[] = {
        {"the game's art",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="1800" height="1700" viewBox="0 0 1800 1700">)",
         true,
         {0, 0, 1800, 1700}},
        {"an offset canvas in px",
         R"(<svg viewBox="-10,5 40 30" width="40px" height="30px">)",
         true,
         {-10, 5, 40, 30}},
        {"no size but a viewBox", R"(<svg viewBox="0 0 64 64">)", true, {0, 0, 64, 64}},
        {"no viewBox", R"(<svg width="64" height="64">)", false, {}},
        {"a size other than the viewBox", R"(<svg width="128" height="128" viewBox="0 0 64 64">)", false, {}},
        {"a size in other units", R"(<svg width="10cm" height="10cm" viewBox="0 0 10 10">)", false, {}},
        {"its own aspect rule", R"(<svg viewBox="0 0 64 64" preserveAspectRatio="none">)", false, {}},
        {"an empty viewBox", R"(<svg viewBox="0 0 0 64">)", false, {}},
        {"a viewBox of words", R"(<svg viewBox="a b c d">)", false, {}},
        {"a tag cut short", R"(<svg viewBox="0 0 64 64)", false, {}},
        {"no root at all", R"(<rect width="4" height="4"/>)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For "a tag cut short" the open quote runs on to the first quote inside the rect, so the
        // viewBox value is more than four numbers.
        std::string svg = std::string(c.root) + R"(<rect width="4" height="4"/></svg>)";
        auto canvas = SvgWindow::CanvasOf(svg);
        ASSERT_EQ(canvas.has_value(), c.readable);
        if (!canvas) continue;
        EXPECT_FLOAT_EQ(canvas->x, c.canvas.x);
        EXPECT_FLOAT_EQ(canvas->y, c.canvas.y);
        EXPECT_FLOAT_EQ(canvas->width, c.canvas.width);
        EXPECT_FLOAT_EQ(canvas->height, c.canvas.height);
    }
}

TEST(SvgWindow, TheNarrowedPictureKeepsEverythingButItsCanvas) {
    std::string svg =
        R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" )"
        R"(viewBox="0 0 100 50" id="field"><rect width="100" height="50" fill="#fff"/></svg>)";
    auto narrowed = SvgWindow::Narrowed(svg, {25, 10, 50, 20});
    ASSERT_TRUE(narrowed);
    auto canvas = SvgWindow::CanvasOf(*narrowed);
    ASSERT_TRUE(canvas) << *narrowed;
    EXPECT_FLOAT_EQ(canvas->x, 25);
    EXPECT_FLOAT_EQ(canvas->width, 50);
    EXPECT_FLOAT_EQ(canvas->height, 20);
    // Searching backwards from position 0 can match only at the very start. The id following xmlns
    // directly shows that the old width, height and viewBox are gone.
    EXPECT_EQ(
        narrowed->rfind(R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" id="field")", 0), 0u);
    // The rect has the same width and height as the old root, so this catches an edit that reaches
    // past the root tag.
    EXPECT_NE(narrowed->find(R"(<rect width="100" height="50" fill="#fff"/></svg>)"), std::string::npos);
    EXPECT_FALSE(SvgWindow::Narrowed(svg, {0, 0, 0, 20})) << "an empty window";
    // The window fits the 4 by 4 canvas; it is the single-quoted value with double quotes inside
    // that gets this root refused.
    EXPECT_FALSE(SvgWindow::Narrowed(R"(<svg a='say "hi"' viewBox="0 0 4 4"/>)", {0, 0, 2, 2}));
}

}  // namespace
}  // namespace bw::test
