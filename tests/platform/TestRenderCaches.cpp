// The two caches that make frames cheap must never change a pixel: the layer
// of still commands (against drawing everything every frame) and the raster
// cache on disk (a damaged or stale entry is rasterised afresh).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/render/RasterCache.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/TextLineStore.h"
#include "support/TempDir.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Output size of the small backends made through Drawn, and so the row length in their packed
// pixel copies: 240 pixels at four bytes make 960 bytes a row, 307,200 a frame.
constexpr int kW = 240, kH = 320;

// The rounded square starts 4 units in from a 64-unit canvas, leaving a clear margin, and is drawn
// at 0.8 opacity with a solid white disc in the middle. One picture therefore has clear,
// half-transparent and opaque texels, so mistakes in blending or in what counts as covered show up
// as different pixels.
SpritePtr Art(std::string name, std::string fill) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                      R"(<rect x="4" y="4" width="56" height="56" rx="12" fill=")" +
                      fill + R"(" opacity="0.8"/><circle cx="32" cy="32" r="14" fill="#fff"/></svg>)";
    return std::make_shared<Sprite>(name, name + ".svg", svg, true, Vec2{64, 64});
}

// Makes a square box. Callers that need another shape pass a side of 0 and set dst afterwards.
DrawCommand SpriteAt(const SpritePtr& s, float x, float y, float side) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = s;
    c.dst = {x, y, side, side};
    return c;
}

DrawCommand FillAt(Rect r, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dst = r;
    c.color = color;
    return c;
}

// A backdrop, a 3 × 4 board of bricks, a label and a half-transparent pane.
DrawList Board() {
    // Static, so boards built frame after frame refer to the same two Sprite objects; otherwise
    // each frame would bring pictures with a new identity.
    static SpritePtr red = Art("Red", "#e0403a"), blue = Art("Blue", "#3a70e0");
    DrawList list;
    list.Reset(kW, kH, Color{0.1f, 0.12f, 0.2f, 1});
    // The order here is what the motions index into: 0 is the backdrop, 1 to 12 are the bricks row
    // by row, 13 is the label and 14, the last, is the pane. Inserting a command shifts those
    // numbers.
    list.commands.push_back(FillAt({0, 0, kW, kH}, Color{0.2f, 0.3f, 0.25f, 1}));
    // Columns are 70 apart for 64-wide bricks, leaving gaps of 6, while rows 64 apart touch.
    // Command 5, for example, is i = 4: column 1, row 1, a blue brick at (90, 104).
    for (int i = 0; i < 12; ++i)
        list.commands.push_back(SpriteAt(i % 2 ? red : blue, 20.0f + (i % 3) * 70, 40.0f + (i / 3) * 64, 64));
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.text = "第3关";
    label.fontPixels = 24;
    label.dst = {20, 280, 200, 30};
    list.commands.push_back(label);
    // Spans x 150 to 230, so the third column of bricks (160 to 224) lies wholly beneath it and
    // has to be blended with it.
    list.commands.push_back(FillAt({150, 10, 80, 300}, Color{1, 1, 1, 0.3f}));
    return list;
}

// A backend drawing to a surface in memory, with its caches set before the first frame. The
// pointer stays null when creation fails, so it has to be checked before Draw or Pixels, which
// dereference it. Two of these given the same folder share rasters on disk.
struct Drawn {
    std::unique_ptr<SdlRenderBackend> backend;
    explicit Drawn(bool layer, const fs::path& rasterFolder,
                   uint64_t rasterBytes = RasterCache::kDefaultMaxBytes) {
        std::string error;
        backend = SdlRenderBackend::ForSurface(kW, kH, error);
        if (!backend) return;
        backend->SetLayerCache(layer);
        backend->SetRasterCache(rasterFolder, rasterBytes);
    }
    // Copies the surface without its row padding, so two results can be compared as plain vectors.
    // Assumes four bytes a pixel.
    std::vector<uint8_t> Pixels() const {
        SDL_Surface* s = backend->surface();
        std::vector<uint8_t> out;
        for (int y = 0; y < s->h; ++y) {
            // Rows start pitch bytes apart, which may be more than w * 4; the bytes in between are
            // not picture data and could differ between equal frames.
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        return out;
    }
};

// How a frame differs from the still board, by frame number.
struct Motion {
    const char* name;
    // Gets a freshly built board and the absolute frame number, so changes are worked out from the
    // rest state and do not add up over frames.
    std::function<void(DrawList&, int frame)> apply;
};

// Some motions repeat without end (f % 7), others stop (min(f, 20)), so commands both begin and
// cease to change within one run. They address commands by their place in Board().
const std::vector<Motion>& Motions() {
    static const std::vector<Motion> motions = {
        {"a brick bobs under a brick drawn after it",
         [](DrawList& l, int f) {
             // Grows about its centre by up to 24 in all: at f % 7 = 6 the box runs from x 78 to
             // 166, over the neighbours ending at 84 and starting at 160. Bricks drawn later must
             // still come out on top.
             auto& c = l.commands[5];
             float grow = 4.0f * static_cast<float>(f % 7);
             c.dst = {c.dst.x - grow / 2, c.dst.y - grow / 2, c.dst.width + grow, c.dst.height + grow};
         }},
        {"a mirrored brick swells over the clear margins of its neighbours",
         [](DrawList& l, int f) {
             auto& c = l.commands[5];
             // Here grow is added on both sides, so at f % 6 = 5 the brick is 94 wide, from x 75
             // to 169, beyond the 4-pixel clear margins of the bricks beside it. It is mirrored
             // even in frames where it has not grown.
             float grow = 3.0f * static_cast<float>(f % 6);
             c.dst = {c.dst.x - grow, c.dst.y - grow, c.dst.width + 2 * grow, c.dst.height + 2 * grow};
             c.flipX = true;
         }},
        {"a brick turns and fades",
         [](DrawList& l, int f) {
             // The turn advances by 9 a frame and reaches 351 in frame 39, while the alpha runs
             // from 0.5 to 0.95 and starts over every ten frames, so the two keep changing out of
             // step.
             l.commands[2].rotation = 9.0f * static_cast<float>(f);
             l.commands[2].color.a = 0.5f + 0.05f * static_cast<float>(f % 10);
         }},
        {"a brick slides across the board then rests",
         [](DrawList& l, int f) { l.commands[7].dst.x += 6.0f * static_cast<float>(std::min(f, 20)); }},
        {"the top pane is clipped to a moving window",
         [](DrawList& l, int f) {
             // The window starts between y 10 and 120 and is 60 tall, so it stays inside the pane
             // (10 to 310). The pane's own box is unchanged; only the clip moves.
             auto& c = l.commands.back();
             c.clipped = true;
             c.clip = {150, 10.0f + static_cast<float>(f % 12) * 10, 80, 60};
         }},
        {"a brick is gone for a while",
         [](DrawList& l, int f) {
             // Erasing moves the later commands down one index for frames 12 to 19, and back again
             // at 20. Comparing frames by index alone would then see them all as changed.
             if (f >= 12 && f < 20) l.commands.erase(l.commands.begin() + 4);
         }},
        {"the label counts",
         [](DrawList& l, int f) { l.commands[13].text = "第" + std::to_string(f / 3) + "关"; }},
        {"a brick grows in and fades in, then rests",
         [](DrawList& l, int f) {
             // Over 15 frames the brick goes from 40 to 64 pixels about its centre and from alpha
             // 0.2 to 1. From frame 15 on, grow is 0 and t is 1, so the command equals the one in
             // Board() again.
             auto& c = l.commands[8];
             float t = static_cast<float>(std::min(f, 15)) / 15;
             float grow = 24 * (1 - t);
             c.dst = {c.dst.x + grow / 2, c.dst.y + grow / 2, c.dst.width - grow, c.dst.height - grow};
             c.color.a = 0.2f + 0.8f * t;
         }},
    };
    return motions;
}

// Draws the motion's frames with both backends, expecting the same pixels each frame.
void ExpectSameFrames(const Motion& m, Drawn& a, Drawn& b) {
    // Forty frames take in the missing brick's return at frame 20 and leave the sliding brick
    // twenty frames at rest.
    for (int f = 0; f < 40; ++f) {
        DrawList list = Board();
        m.apply(list, f);
        a.backend->Draw(list);
        b.backend->Draw(list);
        // A failed ASSERT leaves this helper only; the calling test carries on with its counter
        // checks.
        ASSERT_EQ(a.Pixels(), b.Pixels()) << "frame " << f;
    }
}

TEST(LayerCache, EveryFrameMatchesAFullRedraw) {
    TempDir rasters;
    for (const Motion& m : Motions()) {
        SCOPED_TRACE(m.name);
        // Both backends use the same raster folder, so the layer is the setting in which they
        // differ.
        Drawn layered(true, rasters.path()), plain(false, rasters.path());
        ASSERT_TRUE(layered.backend && plain.backend);
        ExpectSameFrames(m, layered, plain);
        // Equal pixels alone would also pass if the layer were silently skipped, so more than ten
        // of the forty frames must have been drawn with it.
        EXPECT_GT(layered.backend->layerDraws(), 10u) << "the layer was not used";
        EXPECT_EQ(plain.backend->layerDraws(), 0u);
    }
}

// The software renderer's pictures, fills and layer are drawn by the backend
// itself: every frame must come out as SDL's renderer draws it, layer and all.
TEST(DrawnByTheBackend, EveryFrameMatchesTheRenderersOwnDrawing) {
    TempDir rasters;
    for (const Motion& m : Motions()) {
        SCOPED_TRACE(m.name);
        Drawn itself(true, rasters.path()), byRenderer(false, rasters.path());
        ASSERT_TRUE(itself.backend && byRenderer.backend);
        // Set before the first frame, so all forty frames of this backend go through SDL's
        // renderer. It also runs without the layer, which makes it the plain reference for both
        // shortcuts at once.
        byRenderer.backend->SetDrawsItself(false);
        ExpectSameFrames(m, itself, byRenderer);
        EXPECT_GT(itself.backend->layerDraws(), 10u) << "the layer was not used";
    }
}

// The brick shifts down by 0 to 4 pixels over sixty frames while the other commands stay the same.
// One build must serve them all; rebuilding at each move would give the right pixels but save
// nothing.
TEST(LayerCache, ABobbingBrickDoesNotRebuildTheLayer) {
    TempDir rasters;
    Drawn layered(true, rasters.path());
    ASSERT_TRUE(layered.backend);
    for (int f = 0; f < 60; ++f) {
        DrawList list = Board();
        list.commands[5].dst.y += static_cast<float>(f % 5);
        layered.backend->Draw(list);
    }
    EXPECT_EQ(layered.backend->layerBuilds(), 1u);
}

// A picture over the whole output hides what was drawn before it only when it
// is opaque everywhere and drawn whole, unturned and at full alpha.
TEST(BuriedCommands, OnlyAFullOpaqueCoverHidesTheBoard) {
    // At 60 × 80 the picture has the 3:4 proportions of the output, and so does the 270 × 360 box
    // it is drawn in, so the cover is not distorted.
    SpritePtr opaque = std::make_shared<Sprite>(
        "Meadow", "Meadow.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="80"><rect width="60" height="80" fill="#4a8a3c"/></svg>)",
        true, Vec2{60, 80});
    // An opacity of 0.98 looks solid but still lets a little of the board through, so a test for
    // nearly opaque would wrongly drop what lies beneath.
    SpritePtr holed = std::make_shared<Sprite>(
        "Holed", "Holed.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="80"><rect width="60" height="80" fill="#4a8a3c" opacity="0.98"/></svg>)",
        true, Vec2{60, 80});
    DrawCommand whole = SpriteAt(opaque, 0, 0, 0);
    // Hangs over by 15 pixels left and right and 20 above and below, so the output's edges lie
    // well inside the picture.
    whole.dst = {-15, -20, kW + 30, kH + 40};
    struct Case {
        const char* name;
        std::function<void(DrawCommand&)> change;
        bool hides;
    };
    // Each case after the first breaks a single condition. With dst.x = 1 the box still reaches x
    // 271, past the right edge, so column 0 alone is left open.
    const Case cases[] = {
        {"an opaque picture over all of it", [](DrawCommand&) {}, true},
        {"a picture with see-through texels", [&](DrawCommand& c) { c.sprite = holed; }, false},
        {"drawn at less than full alpha", [](DrawCommand& c) { c.color.a = 0.9f; }, false},
        {"turned", [](DrawCommand& c) { c.rotation = 2; }, false},
        {"one pixel short of the left edge", [](DrawCommand& c) { c.dst.x = 1; }, false},
        {"clipped",
         [](DrawCommand& c) {
             // The clip equals the whole output and cuts nothing away, yet is expected not to hide
             // the board: having a clip at all disqualifies a cover.
             c.clipped = true, c.clip = {0, 0, kW, kH};
         },
         false},
    };
    // Drawn after the cover, to show that dropping the buried commands leaves the later ones in
    // place.
    const DrawCommand pane = FillAt({30, 30, 60, 60}, Color{1, 1, 1, 0.5f});
    TempDir rasters;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DrawCommand cover = whole;
        k.change(cover);
        DrawList list = Board();
        list.commands.push_back(cover);
        list.commands.push_back(pane);
        // The folder is shared by the cases, so later ones find rasters already on disk and are
        // still expected to count three: spritesRasterised includes pictures that the disk cache
        // supplied.
        Drawn drawn(false, rasters.path());
        ASSERT_TRUE(drawn.backend);
        drawn.backend->Draw(list);
        // The board's two bricks are rasterised only where they can show.
        EXPECT_EQ(drawn.backend->spritesRasterised(), k.hides ? 1u : 3u);
        if (!k.hides) continue;
        DrawList top;
        // Cleared to black instead of the board's blue. The frames must match all the same,
        // because the cover hides the clear colour along with the bricks.
        top.Reset(kW, kH, Color::Black());
        top.commands = {cover, pane};
        Drawn alone(false, rasters.path());
        ASSERT_TRUE(alone.backend);
        alone.backend->Draw(top);
        EXPECT_EQ(drawn.Pixels(), alone.Pixels()) << "what lies above the cover changed";
    }
}

// The rasteriser keeps a picture's proportions, so a square drawn wide comes
// out smaller than asked in one direction; it must still be found again.
TEST(SpriteTextures, APictureDrawnAtOtherProportionsIsRasterisedOnce) {
    TempDir rasters;
    Drawn drawn(false, rasters.path());
    ASSERT_TRUE(drawn.backend);
    DrawList list;
    list.Reset(kW, kH, Color::Black());
    // A square picture in a 120 × 40 box is limited by the height, in a 30 × 200 box by the width,
    // so the raster falls short of the asked size once in each direction. A lookup that compared
    // it with the full box would miss every frame.
    const Rect boxes[] = {{10, 10, 120, 40}, {10, 60, 30, 200}};
    const char* names[] = {"Wide", "Tall"};
    for (int i = 0; i < 2; ++i) {
        DrawCommand c = SpriteAt(Art(names[i], "#40a040"), 0, 0, 0);
        c.dst = boxes[i];
        list.commands.push_back(c);
    }
    for (int f = 0; f < 4; ++f) drawn.backend->Draw(list);
    EXPECT_EQ(drawn.backend->spritesRasterised(), 2u);
    list.commands.resize(1);  // one alone is rasterised where it is met, not ahead
    // The box becomes 117 × 40. Its height still limits the square picture, so the raster already
    // made fits and the count must stay at 2.
    list.commands[0].dst.width -= 3;
    for (int f = 0; f < 4; ++f) drawn.backend->Draw(list);
    EXPECT_EQ(drawn.backend->spritesRasterised(), 2u);
}

// A flat picture stretched to other proportions than its own (a sky strip
// across a window just off the phone's shape) covers its box to the last
// column and row: none is left half covered as a soft dark edge.
TEST(SpriteTextures, APictureStretchedToOtherProportionsCoversItsWholeBox) {
    // The first two canvases are far from the shape of their boxes; the last two miss it by 3
    // columns and by 7 rows, where an uncovered edge is thin and easily overlooked.
    struct Case {
        int canvasWidth, canvasHeight;
        Rect box;
    } cases[] = {{100, 1920, {0, 0, 240, 320}}, {1080, 840, {0, 0, 239, 100}}, {64, 64, {0, 0, 61, 64}},
                 {64, 64, {0, 0, 64, 57}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.canvasWidth) + "x" + std::to_string(c.canvasHeight) + " in " +
                     std::to_string(c.box.width) + "x" + std::to_string(c.box.height));
        TempDir rasters;
        Drawn drawn(false, rasters.path());
        ASSERT_TRUE(drawn.backend);
        // Carries the closing quote and the next attribute's name, so that splicing it in after
        // width=" gives width="100" height="1920" for the first case.
        const std::string size = std::to_string(c.canvasWidth) + "\" height=\"" + std::to_string(c.canvasHeight);
        std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + size + R"(" viewBox="0 0 )" +
                          std::to_string(c.canvasWidth) + " " + std::to_string(c.canvasHeight) +
                          R"("><rect width="100%" height="100%" fill="#40c0ff"/></svg>)";
        auto flat = std::make_shared<Sprite>("Flat", "Flat.svg", svg, true,
                                             Vec2{static_cast<float>(c.canvasWidth), static_cast<float>(c.canvasHeight)});
        DrawList list;
        list.Reset(kW, kH, Color::Black());
        DrawCommand command = SpriteAt(flat, 0, 0, 0);
        command.dst = c.box;
        list.commands.push_back(command);
        drawn.backend->Draw(list);
        std::vector<uint8_t> pixels = drawn.Pixels();
        // Pixels() has no row padding, so the row length is kW: pixel (1, 1) starts at byte (240 +
        // 1) * 4 = 964.
        auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * kW + x) * 4]; };
        // The boxes start at 0, so a width of 240 makes 239 the last column that must be covered.
        const int right = static_cast<int>(c.box.width) - 1, bottom = static_cast<int>(c.box.height) - 1;
        const uint8_t* inside = at(right / 2, bottom / 2);
        // Compares the right edge, the bottom edge, their corner and the origin with a pixel from
        // the middle of the box, which avoids spelling out the colour or its channel order. Over
        // the black background a half-covered edge would lose about half its brightness, far more
        // than the 2 allowed.
        for (auto [x, y] : {std::pair{right, bottom / 2}, std::pair{right / 2, bottom}, std::pair{right, bottom},
                            std::pair{0, 0}})
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(at(x, y)[channel], inside[channel], 2) << "at " << x << "," << y;
    }
}

// A pop growing in scales its panel and its title every frame; each step
// draws the picture and the text made at rest, scaled, and makes no new ones.
TEST(SpriteTextures, APopGrowingInReusesThePictureAndTheTextMadeAtRest) {
    TempDir rasters;
    Drawn drawn(false, rasters.path());
    ASSERT_TRUE(drawn.backend);
    SpritePtr panel = Art("Panel", "#f0d080");
    const Rect rest{40, 60, 160, 200};
    size_t textMisses = 0;
    std::vector<float> steps;  // a pop's ease: from 0.7 past 1 and back, as a float would give them
    for (int i = 0; i <= 24; ++i) {
        // u runs from -1 to 0. The curve gives 0.7 at the start, rises to about 1.03 near u =
        // -0.42 and settles at 1, so the panel is drawn both smaller and slightly larger than at
        // rest.
        float u = static_cast<float>(i) / 24 - 1;
        steps.push_back(0.7f + 0.3f * (1 + 2.70158f * u * u * u + 1.70158f * u * u));
    }
    // Rounding such a width up would ask for 161 pixels and make a second raster.
    steps.push_back(0.8162f);  // 160 × 0.8162 / 0.8162 comes back as 160.000015
    for (float scale : steps) {
        DrawList list;
        list.Reset(kW, kH, Color::Black());
        // Scales a box about the panel's centre, (120, 160), so that panel and title move as one.
        // At 0.7 the title's left edge goes from 50 to 120 - 70 * 0.7 = 71 and its width from 140
        // to 98.
        auto scaled = [&](Rect r) {
            float cx = rest.x + rest.width / 2, cy = rest.y + rest.height / 2;
            return Rect{cx + (r.x - cx) * scale, cy + (r.y - cy) * scale, r.width * scale, r.height * scale};
        };
        DrawCommand art = SpriteAt(panel, 0, 0, 0);
        art.dst = scaled(rest);
        // The box is already scaled; this tells the backend by how much, so the size at rest can
        // be recovered: 112 / 0.7 = 160. Without it each step would look like a picture of a new
        // size.
        art.motionScale = scale;
        DrawCommand title;
        title.kind = DrawCommand::Kind::Text;
        title.text = "新手引导";
        // The font size is scaled like the box, 16.8 at the first step, and has to be brought back
        // to 24 by the same factor to find the text made at rest.
        title.fontPixels = 24 * scale;
        title.dst = scaled({50, 70, 140, 30});
        title.motionScale = scale;
        list.commands = {art, title};
        drawn.backend->Draw(list);
        // Taken after the first step's frame, which may have to render the title. From then on the
        // number of misses must not rise. The exact comparison works because scale is a copy of
        // that very element, and no later step returns to 0.7.
        if (scale == steps.front()) textMisses = drawn.backend->textCacheMisses();
    }
    EXPECT_EQ(drawn.backend->spritesRasterised(), 1u);
    EXPECT_EQ(drawn.backend->textCacheMisses(), textMisses) << "the title was rendered again for a step";
}

// A backdrop much larger than the screen is rasterised only where the screen
// shows it, and looks as the whole picture would there; once it moves, it is
// rasterised whole, once.
TEST(SpriteTextures, APictureMostlyOffScreenIsRasterisedOnlyWhereItIsShown) {
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="160" viewBox="0 0 120 160">)"
        R"(<rect width="120" height="160" fill="#3a70e0"/><circle cx="60" cy="80" r="33" fill="#ffd040"/>)"
        R"(<ellipse cx="47" cy="61" rx="21" ry="9" fill="#e0403a" opacity="0.7"/></svg>)";
    auto backdrop = std::make_shared<Sprite>("Backdrop", "Backdrop.svg", svg, true, Vec2{120, 160});
    // 960 × 1280, the proportions of the 120 × 160 picture.
    constexpr int kFullW = 4 * kW, kFullH = 4 * kH;  // past the size below which nothing is split
    // Separate folders: with a shared one the second backend could load the whole raster from
    // disk, and the count of files below would include it.
    TempDir wholeFolder, splitFolder;
    std::string error;
    // The whole picture on an output that shows all of it ...
    auto whole = SdlRenderBackend::ForSurface(kFullW, kFullH, error);
    ASSERT_TRUE(whole) << error;
    whole->SetRasterCache(wholeFolder.path());
    DrawList all;
    all.Reset(kFullW, kFullH, Color::Black());
    DrawCommand c = SpriteAt(backdrop, 0, 0, 0);
    c.dst = {0, 0, kFullW, kFullH};
    all.commands = {c};
    whole->Draw(all);
    // ... and the same picture on one that shows a sixteenth of it.
    Drawn split(false, splitFolder.path());
    ASSERT_TRUE(split.backend);
    DrawList middle;
    middle.Reset(kW, kH, Color::Black());
    // Offsets of 360 and 480 put the output over the middle of the picture: columns 360 to 599 of
    // 960 and rows 480 to 799 of 1280, where the circle and the ellipse have edges to compare.
    const int offsetX = 3 * kW / 2, offsetY = 3 * kH / 2;
    c.dst = {-static_cast<float>(offsetX), -static_cast<float>(offsetY), kFullW, kFullH};
    middle.commands = {c};
    split.backend->Draw(middle);
    EXPECT_EQ(split.backend->spritesRasterised(), 1u);
    ASSERT_EQ(std::distance(fs::directory_iterator(splitFolder.path()), fs::directory_iterator()), 1);
    // The bound is 311,296 bytes, one screen of pixels plus 4096 for what else the entry holds.
    // The whole picture would take 4,915,200.
    for (auto& entry : fs::directory_iterator(splitFolder.path()))
        EXPECT_LT(fs::file_size(entry.path()), static_cast<uintmax_t>(kW * kH * 4 + 4096))
            << "the raster kept is the shown part, not the whole";
    // Both surfaces belong to their backends, so they are not freed here and the backends must
    // outlive the comparison.
    SDL_Surface* big = whole->surface();
    SDL_Surface* small = split.backend->surface();
    int worst = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW * 4; ++x) {
            // x counts bytes, not pixels, which is why the column offset below is multiplied by 4
            // while the row offset is not. Each surface has its own pitch.
            int a = static_cast<uint8_t*>(small->pixels)[y * small->pitch + x];
            int b = static_cast<uint8_t*>(big->pixels)[(y + offsetY) * big->pitch + x + offsetX * 4];
            worst = std::max(worst, std::abs(a - b));
        }
    EXPECT_LE(worst, 2) << "the shown part differs from the whole picture there";
    // Each move shows a different part of the picture. Rasterising just that part again would
    // bring the count to 4; a single whole raster at the first move serves all three.
    for (int step = 1; step <= 3; ++step) {
        middle.commands[0].dst.x += 7;
        split.backend->Draw(middle);
    }
    EXPECT_EQ(split.backend->spritesRasterised(), 2u) << "a moving picture is rasterised whole, once";
}

// Many new pictures in one frame are rasterised on worker threads, which read
// and fill the disk cache and keep it under its limit meanwhile: the frame
// must come out as when each picture is met alone, cold and warm.
TEST(RasterCacheInBackend, PicturesRasterisedTogetherMatchOneByOne) {
    DrawList all;
    all.Reset(kW, kH, Color{0.1f, 0.12f, 0.2f, 1});
    for (int i = 0; i < 16; ++i) {
        // Room for '#', six hex digits and the closing zero. Both numbers stay between 40 and 220,
        // so %02x gives two digits for each.
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%02x%02x80", 40 + i * 12, 200 - i * 9);
        all.commands.push_back(SpriteAt(Art("P" + std::to_string(i), fill), 10.0f + (i % 4) * 56,
                                        10.0f + (i / 4) * 70, 40.0f + static_cast<float>(i)));
    }
    TempDir aloneFolder, together;
    Drawn alone(false, aloneFolder.path());
    ASSERT_TRUE(alone.backend);
    // The list grows by one command per frame, so each frame meets one new picture. The last has
    // all sixteen and is the reference for both runs.
    for (size_t n = 1; n <= all.commands.size(); ++n) {
        DrawList first = all;
        first.commands.resize(n);
        alone.backend->Draw(first);
    }
    // Comes to 62,920 bytes. At their drawn sizes, 40 to 55 pixels square, the sixteen pictures
    // need 145,760 bytes of pixels, so entries have to be dropped while others are still being
    // read and written.
    const uint64_t limit = 5 * (40 + 56 * 56 * 4);
    for (const char* run : {"cold", "warm"}) {
        SCOPED_TRACE(run);
        // A new backend on the folder the previous run left behind. As the limit cannot hold all
        // the pictures, the warm run finds some on disk and has to rasterise the rest.
        Drawn drawn(false, together.path(), limit);
        ASSERT_TRUE(drawn.backend);
        drawn.backend->Draw(all);
        EXPECT_EQ(drawn.Pixels(), alone.Pixels());
        uint64_t bytes = 0;
        for (auto& e : fs::directory_iterator(together.path())) bytes += e.file_size();
        EXPECT_LE(bytes, limit);
    }
}

// One rasterised picture stored and read back.
struct RasterCacheTest : ::testing::Test {
    // Declared before the cache because members are initialised in order and the cache takes its
    // path from here.
    TempDir folder;
    RasterCache cache{folder.path()};
    std::string source =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#f00"/></svg>)";
    // Not a rendering of the source, which is a plain red 8 × 8 square: getting this pattern back
    // shows that the pixels came from the entry and not from rasterising again.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_RGBA32);

    RasterCacheTest() {
        // The value changes from byte to byte and from row to row, wrapping at 256, so shifted
        // rows or swapped channels do not compare equal.
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w * 4; ++x)
                static_cast<uint8_t*>(picture->pixels)[y * picture->pitch + x] =
                    static_cast<uint8_t>(x * 7 + y);
    }
    ~RasterCacheTest() override { SDL_FreeSurface(picture); }

    // Compares row by row, since the two surfaces may pad their rows differently; w * 4 holds for
    // the 32-bit formats used here. Static, so the text line tests can use it too.
    static bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
        if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                            static_cast<const uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
                return false;
        return true;
    }
};

// The key is the source text with the width and height asked for, not the size the raster came out
// at. A loaded surface belongs to the caller, who frees it.
TEST_F(RasterCacheTest, KeepsAPictureByItsSourceAndSize) {
    EXPECT_EQ(cache.Load(source, 16, 12), nullptr);
    cache.Store(source, 16, 12, *picture, RasterFacts::Of(*picture));
    RasterFacts facts;
    SDL_Surface* back = cache.Load(source, 16, 12, &facts);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(back, picture));
    EXPECT_EQ(facts, RasterFacts::Of(*picture)) << "the ink box and opacity come back with the pixels";
    SDL_FreeSurface(back);
    // The rasteriser keeps proportions: asked for 16 × 16, the picture came out 16 × 12.
    cache.Store(source, 16, 16, *picture, RasterFacts::Of(*picture));
    back = cache.Load(source, 16, 16);
    ASSERT_NE(back, nullptr) << "found by the size it was asked for";
    EXPECT_TRUE(SamePixels(back, picture));
    SDL_FreeSurface(back);
    // The entry is written under 8 × 8 but holds 16 × 12 pixels; the refusal is expected when it
    // is loaded.
    cache.Store(source, 8, 8, *picture, RasterFacts::Of(*picture));
    EXPECT_EQ(cache.Load(source, 8, 8), nullptr) << "a raster larger than asked is no answer";
    EXPECT_EQ(cache.Load(source, 16, 13), nullptr) << "another size is another entry";
    EXPECT_EQ(cache.Load(source + " ", 16, 12), nullptr) << "an edited picture is another entry";
    EXPECT_EQ(RasterCache(fs::path{}).Load(source, 16, 12), nullptr) << "no folder, no cache";
}

TEST_F(RasterCacheTest, IgnoresADamagedOrStaleEntry) {
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    // These edits depend on the entry's layout: magic at byte 0, version at 8, width at 12, pixel
    // format at 20, ink box from 40, pixels at the very end. If the layout changes they must move
    // along, or they damage something other than their names say.
    const Damage damages[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"only a header", [](std::string& b) { b.resize(40); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"a flipped pixel byte", [](std::string& b) { b[b.size() - 5] ^= 0x10; }},
        {"bytes after the pixels", [](std::string& b) { b += "x"; }},
        {"written by another format version", [](std::string& b) { b[8] = 99; }},
        {"a bad magic", [](std::string& b) { b[0] = 'X'; }},
        {"a picture larger than the size asked for",
         [](std::string& b) {
             // One more than the 16 asked for, the smallest width that is too large.
             uint32_t w = 17;
             std::memcpy(&b[12], &w, 4);
         }},
        {"a flipped byte of the ink box", [](std::string& b) { b[41] ^= 0x01; }},
        {"an ink box outside the picture",
         [](std::string& b) {
             int32_t x = 15;
             std::memcpy(&b[40], &x, 4);
         }},
        {"a pixel format of another depth",
         [](std::string& b) {
             // Two bytes a pixel instead of four, while the stored pixel data keeps its length.
             uint32_t f = SDL_PIXELFORMAT_RGB565;
             std::memcpy(&b[20], &f, 4);
         }},
    };
    fs::path file = cache.EntryFile(source, 16, 12);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Written again for each damage, replacing the file the previous case spoiled, so one case
        // does not hide behind another.
        cache.Store(source, 16, 12, *picture, RasterFacts::Of(*picture));
        std::string bytes;
        {
            // The inner block closes the reader before the same file is opened for writing.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        d.apply(bytes);
        // The unnamed stream is closed at the end of the statement, so the damaged bytes are on
        // disk before Load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.Load(source, 16, 12), nullptr);
    }
}

// A start reads ahead what the last start's first frame used: the same
// pixels and facts, only for a name it would have made itself, and only an
// entry that still checks out.
TEST_F(RasterCacheTest, AStartReadsTheLastStartsOpeningAhead) {
    const std::string other = source + "<!-- another picture -->";
    cache.Store(source, 16, 12, *picture, RasterFacts::Of(*picture));
    cache.Store(other, 16, 12, *picture, RasterFacts::Of(*picture));
    // The pixels are thrown away; what matters is that the entry has been used before the opening
    // is kept.
    SDL_FreeSurface(cache.Load(source, 16, 12));
    // Marks the end of the first frame: what was used up to here is listed in the file "opening"
    // for the next start.
    cache.KeepOpening();
    cache.Store(source, 32, 24, *picture, RasterFacts::Of(*picture));  // after the first frame: not kept
    {
        // Appends to the real list names that the cache would not have made: a path leading out of
        // the folder, a stub and an empty line. The good entry must still be served with these
        // among the names.
        std::ofstream opening(folder.path() / "opening", std::ios::app);
        opening << "../outside-16x12.raster\n"
                << "0123-1x1.raster\n"
                << "\n";
    }
    // Damaged after it was kept: read ahead, found wrong, not served.
    fs::path damaged = cache.EntryFile(other, 16, 12);
    std::string bytes;
    {
        std::ifstream in(damaged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Flips one bit and keeps the length, so the damage shows in the content alone.
    bytes[bytes.size() - 1] ^= 0x40;
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;

    // A second cache on the same folder plays the next start; it shares nothing with the first but
    // the files.
    RasterCache next{folder.path()};
    next.ReadOpeningAhead();
    SDL_Surface* back = next.Load(source, 32, 24);  // waits for the reading ahead
    EXPECT_NE(back, nullptr) << "what was not read ahead is read as always";
    SDL_FreeSurface(back);
    // With the file gone, the load that follows can succeed only from what was read ahead. It also
    // makes the load after that fail, since the copy in memory has been handed over.
    fs::remove(cache.EntryFile(source, 16, 12));  // from memory now, not from the file
    RasterFacts facts;
    back = next.Load(source, 16, 12, &facts);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(back, picture));
    EXPECT_EQ(facts, RasterFacts::Of(*picture));
    SDL_FreeSurface(back);
    EXPECT_EQ(next.Load(source, 16, 12), nullptr) << "an entry read ahead is taken once";
    EXPECT_EQ(next.Load(other, 16, 12), nullptr);
    std::ifstream kept(folder.path() / "opening");
    // Joins the lines with spaces so that one search covers the whole list.
    std::string line, names;
    while (std::getline(kept, line)) names += line + " ";
    EXPECT_EQ(names.find("32x24"), std::string::npos) << "only what the first frame used is kept";
}

TEST_F(RasterCacheTest, KeepsUnderItsLimitDroppingTheLeastRecentlyUsed) {
    // Stores one entry and measures its file, so the limit below does not depend on the size of
    // the header. The sources used later are one digit longer, with the same picture.
    const uint64_t entry = fs::file_size([&] {
        cache.Store(source, 16, 12, *picture, RasterFacts::Of(*picture));
        return cache.EntryFile(source, 16, 12);
    }());
    TempDir limitedFolder;
    RasterCache limited(limitedFolder.path(), 3 * entry);
    auto sourceOf = [&](int i) { return source + std::to_string(i); };
    auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
        limited.Store(sourceOf(i), 16, 12, *picture, RasterFacts::Of(*picture));
        // Sets the times by hand, 30, 20 and 10 seconds back, because files written in quick
        // succession could carry equal times and leave the order of use undecided.
        fs::last_write_time(limited.EntryFile(sourceOf(i), 16, 12), now - std::chrono::seconds(30 - 10 * i));
    }
    // Has to renew the entry's time; otherwise entry 0 would be the first to go.
    SDL_FreeSurface(limited.Load(sourceOf(0), 16, 12));  // the oldest, used again
    limited.Store(sourceOf(3), 16, 12, *picture, RasterFacts::Of(*picture));
    // Dropping entry 1 alone would bring the folder back to exactly three entries, yet entry 2 is
    // expected to be gone as well: once over the limit, the cache trims to below it.
    const bool kept[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i) {
        SDL_Surface* back = limited.Load(sourceOf(i), 16, 12);
        EXPECT_EQ(back != nullptr, kept[i]) << "entry " << i;
        SDL_FreeSurface(back);
    }
}

// Rendered text lines of one start, read back by the next.
struct TextLineStoreTest : ::testing::Test {
    TempDir folder;
    fs::path file = folder.path() / "lines";
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);

    // Plays the first start: it keeps one line, one layout and one line skip under font 7 and
    // saves them. The store goes out of scope here, so the tests have just the file to read from.
    TextLineStoreTest() {
        for (int y = 0; y < line->h; ++y)
            for (int x = 0; x < line->w * 4; ++x)
                static_cast<uint8_t*>(line->pixels)[y * line->pitch + x] = static_cast<uint8_t>(x * 5 + y);
        TextLineStore store(file, 7);
        store.Keep("第3关", 24, false, *line);
        store.KeepLayout("24r120|第3关 开始", {"第3关", "开始"});
        store.KeepLineSkip(24, false, 31);
        store.Save();
    }
    ~TextLineStoreTest() override { SDL_FreeSurface(line); }
};

TEST_F(TextLineStoreTest, FindsALineByFontSizeWeightAndText) {
    TextLineStore next(file, 7);
    SDL_Surface* back = next.Find("第3关", 24, false);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(RasterCacheTest::SamePixels(back, line));
    SDL_FreeSurface(back);
    // Each of the next three lookups differs from the stored line in one part, weight, size or
    // text, and must miss.
    EXPECT_EQ(next.Find("第3关", 24, true), nullptr);
    EXPECT_EQ(next.Find("第3关", 25, false), nullptr);
    EXPECT_EQ(next.Find("第4关", 24, false), nullptr);
    ASSERT_NE(next.FindLayout("24r120|第3关 开始"), nullptr);
    EXPECT_EQ(*next.FindLayout("24r120|第3关 开始"), (std::vector<std::string>{"第3关", "开始"}));
    EXPECT_EQ(next.FindLayout("24r121|第3关 开始"), nullptr);
    EXPECT_EQ(next.FindLineSkip(24, false), 31);
    // 0 stands for an unknown line skip, here because the regular weight alone was kept.
    EXPECT_EQ(next.FindLineSkip(24, true), 0);
    // The number given with the file belongs to all it holds: under 8 neither the line nor the
    // line skip is found, though the file is intact.
    EXPECT_EQ(TextLineStore(file, 8).Find("第3关", 24, false), nullptr) << "another font";
    EXPECT_EQ(TextLineStore(file, 8).FindLineSkip(24, false), 0) << "another font";
    EXPECT_EQ(TextLineStore({}, 7).Find("第3关", 24, false), nullptr) << "no file, no store";
}

TEST_F(TextLineStoreTest, KeepsTheLinesOfEarlierStartsBehindNewOnes) {
    {
        TextLineStore second(file, 7);
        // This store neither looks up nor keeps the first line, so saving has to carry it over
        // from the file; writing just the new line would lose it.
        second.Keep("开始", 30, true, *line);
        second.Save();
    }
    struct Stored {
        const char* text;
        int pixels;
        bool bold;
    };
    TextLineStore third(file, 7);
    for (const Stored& k : {Stored{"第3关", 24, false}, Stored{"开始", 30, true}}) {
        SDL_Surface* back = third.Find(k.text, k.pixels, k.bold);
        // An EXPECT, so that the second line is checked even if the first is missing.
        // SDL_FreeSurface accepts the null this leaves.
        EXPECT_NE(back, nullptr) << k.text;
        SDL_FreeSurface(back);
    }
}

TEST_F(TextLineStoreTest, IgnoresADamagedFile) {
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The damages cut, empty, alter, lengthen and shift the file. Even one byte added after the
    // end must make the stored line be refused.
    const std::function<void(std::string&)> damages[] = {
        [](std::string& b) { b.resize(b.size() / 2); },  [](std::string& b) { b.clear(); },
        [](std::string& b) { b[b.size() / 2] ^= 0x10; }, [](std::string& b) { b += "x"; },
        [](std::string& b) { b.insert(30, "zz"); },
    };
    for (size_t i = 0; i < std::size(damages); ++i) {
        // Starts from the good bytes each time, so the damages do not pile up.
        std::string bytes = good;
        damages[i](bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(TextLineStore(file, 7).Find("第3关", 24, false), nullptr) << "damage " << i;
    }
}

TEST(RasterCacheInBackend, TextLinesOfTheLastStartDrawTheSamePixels) {
    TempDir rasters;
    DrawList list = Board();
    // A copy of the label, turned into a paragraph: eighteen characters at 18 pixels are far too
    // wide for a box of 120, so the text has to be wrapped and the stored layout comes into play
    // beside the single lines.
    DrawCommand wrapped = list.commands[13];
    wrapped.text = "三块相同的砖连成一线，合成更高级的砖";
    wrapped.fontPixels = 18;
    wrapped.dst = {20, 120, 120, 120};
    wrapped.alignment = TextAnchor::MiddleCenter;
    list.commands.push_back(wrapped);
    // Declared outside the block so that the pixels outlive the first backend, which is gone
    // before the second one starts.
    std::vector<uint8_t> fresh;
    {
        Drawn first(false, rasters.path());
        ASSERT_TRUE(first.backend);
        first.backend->Draw(list);
        fresh = first.Pixels();
        first.backend->Draw(list);  // the first frame's lines are written once it is out
    }
    // The file sits in the raster folder. Without this check the second backend could render the
    // text afresh and the pixels would still match.
    ASSERT_TRUE(fs::exists(rasters.path() / "text-lines"));
    Drawn second(false, rasters.path());
    second.backend->Draw(list);
    EXPECT_EQ(second.Pixels(), fresh);
}

TEST(RasterCacheInBackend, ADamagedEntryIsRasterisedAgainAndReplaced) {
    TempDir rasters;
    DrawList list = Board();
    std::vector<uint8_t> fresh;
    {
        Drawn first(false, rasters.path());
        ASSERT_TRUE(first.backend);
        first.backend->Draw(list);
        fresh = first.Pixels();
    }
    std::vector<fs::path> entries;
    // The folder can hold other files too, such as the stored text lines. The order of listing is
    // not fixed, so the entry damaged below may be either brick; the test holds for both.
    for (auto& e : fs::directory_iterator(rasters.path()))
        if (e.path().extension() == ".raster") entries.push_back(e.path());
    ASSERT_EQ(entries.size(), 2u) << "one entry per picture and size";
    std::ofstream(entries[0], std::ios::binary | std::ios::trunc) << "garbage";
    // Seven bytes, the length of the text just written. A rebuilt 64 × 64 raster has 16,384 bytes
    // of pixels alone, so any growth shows that the entry was replaced.
    auto damagedSize = fs::file_size(entries[0]);

    Drawn second(false, rasters.path());
    second.backend->Draw(list);
    EXPECT_EQ(second.Pixels(), fresh);
    EXPECT_GT(fs::file_size(entries[0]), damagedSize) << "the damaged entry was not rebuilt";
}

}  // namespace
}  // namespace bw::test
