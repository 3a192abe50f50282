// SoftwareBlend must leave every pixel as SDL's own software renderer leaves it:
// each case draws once through a real software renderer on one surface and once
// through SoftwareBlend on an identical copy, then compares the two exactly.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/SoftwareBlend.h"

namespace bw::test {
namespace {

// Tables of rectangles, looks and target formats are crossed in nested loops, with a new seed for
// each combination so that a failure repeats exactly. Picture fills a target from its seed, and
// Duplicate clones it before either side draws. The SDL side must be flushed before
// FirstDifference reads the raw pixels. One SoftwareBlend object is carried through a whole table,
// so whatever it keeps between calls meets changing sizes, formats and looks. The last two tests
// draw one picture repeatedly and check what is refused.
constexpr int kTargetW = 61;
// The case tables depend on this size: a rect at x 70 lies right of the 61 columns, and one at x
// 60 still touches the last of them.
constexpr int kTargetH = 47;

// Varied pixels; `alpha` picks the alpha byte (or, on RGB888, the unused byte).
enum class Alphas { Random, Opaque, Clear, Mixed };

// The alpha byte is drawn from rng even when it is then replaced, so Random, Opaque and Clear give
// the same colours for the same seed. Mixed draws once more per pixel, and its colours drift apart
// from the second pixel on.
Uint32 Pixel(std::mt19937& rng, Alphas alphas) {
    const Uint32 rgb = rng() & 0x00FFFFFF;
    Uint32 a = rng() & 0xFF;
    switch (alphas) {
        case Alphas::Random:
            break;
        case Alphas::Opaque:
            a = 255;
            break;
        case Alphas::Clear:
            a = 0;
            break;
        case Alphas::Mixed:
            // A pick of 0 gives clear, 1 opaque, 2 the random byte drawn above and 3 gives 128, so
            // runs of pixels keep switching between the extremes and partial alpha.
            a = std::array<Uint32, 4>{0, 255, a, 128}[rng() % 4];
            break;
    }
    // The top byte is alpha or unused in all four target formats, so one layout serves them all;
    // only the order of the colours below it differs.
    return a << 24 | rgb;
}

// The format must have 32 bits per pixel, since the rows are written as Uint32. Equal arguments
// give equal pixels.
SurfacePtr Picture(Uint32 format, int w, int h, Alphas alphas, unsigned seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so the row is found through a byte pointer
        // before it is cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = Pixel(rng, alphas);
    }
    return s;
}

// Carries over size, format and pixels only; a clip rect or blend mode set on the surface is not
// copied.
SurfacePtr Duplicate(const SDL_Surface& s) {
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, s.format->format));
    for (int y = 0; y < s.h; ++y) {
        // Each side steps by its own pitch, and only the w * 4 bytes of real pixels are copied,
        // leaving any row padding alone.
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(s.pixels) + y * s.pitch, std::size_t(s.w) * 4);
    }
    return copy;
}

// The first pixel that differs, or nothing.
std::optional<std::string> FirstDifference(const SDL_Surface& want, const SDL_Surface& got) {
    // Whole 32-bit words are compared, so the unused byte of RGB888 and BGR888 must match as well.
    // The bounds come from want alone, so got must have the same size.
    for (int y = 0; y < want.h; ++y) {
        const auto* a =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want.pixels) + y * want.pitch);
        const auto* b =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(got.pixels) + y * got.pitch);
        for (int x = 0; x < want.w; ++x) {
            if (a[x] != b[x]) {
                char text[96];
                SDL_snprintf(text, sizeof text, "(%d, %d): SDL 0x%08x, ours 0x%08x", x, y, a[x], b[x]);
                // The array is copied into the returned string, so nothing points at the local
                // buffer afterwards.
                return text;
            }
        }
    }
    return std::nullopt;
}

// Owns the SDL renderer for one scope but not the target, which must outlive it. Declare textures
// after it: they are then destroyed first, while their renderer still exists.
struct Renderer {
    explicit Renderer(SDL_Surface& target, const std::optional<SDL_Rect>& clip)
        : r(SDL_CreateSoftwareRenderer(&target)) {
        // Without a clip, SDL's clipping stays off. An empty rect such as kClipEmpty is still
        // handed over, because clipping to nothing differs from not clipping.
        if (clip) SDL_RenderSetClipRect(r, &*clip);
    }
    ~Renderer() { SDL_DestroyRenderer(r); }
    SDL_Renderer* r;
};

constexpr SDL_Rect kClip{9, 5, 30, 25};
// Shares its rows with kClip, so only the x position, 200 against 61 columns, takes it off the
// surface.
constexpr SDL_Rect kClipOutside{200, 5, 30, 25};
constexpr SDL_Rect kClipEmpty{9, 5, 0, 25};

// The window's and the layer's formats, and two in the other byte order.
const Uint32 kTargets[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888,
                           SDL_PIXELFORMAT_BGR888};

std::string FormatName(Uint32 f) { return SDL_GetPixelFormatName(f); }

// An absent clip turns into no clip call for SDL and a null pointer for SoftwareBlend.
struct FillCase {
    const char* what;
    SDL_FRect rect;
    std::optional<SDL_Rect> clip;
};

// Runs 14 rects with 6 alphas on 4 formats, 336 comparisons, each over a different random
// background.
TEST(SoftwareBlendTest, FillsLikeTheSoftwareRenderer) {
    const FillCase cases[] = {
        {"whole", {0, 0, kTargetW, kTargetH}, std::nullopt},
        {"fractional", {3.7f, 2.2f, 20.9f, 11.5f}, std::nullopt},
        {"negative corner", {-5.6f, -3.3f, 17.2f, 9.9f}, std::nullopt},
        {"partly outside right", {50.5f, 40.5f, 30, 30}, std::nullopt},
        {"fully outside", {70, 10, 5, 5}, std::nullopt},
        {"fully outside left", {-20, 10, 5, 5}, std::nullopt},
        {"zero sized", {10.5f, 12.5f, 0, 0}, std::nullopt},
        {"narrower than a pixel", {10, 12, 0.6f, 0.4f}, std::nullopt},
        {"negative size", {20, 20, -6, -4}, std::nullopt},
        {"clipped", {0, 0, kTargetW, kTargetH}, kClip},
        {"clip cuts a corner", {30.5f, 20.5f, 40, 40}, kClip},
        {"clip away from the rect", {0, 0, 5, 5}, kClip},
        {"clip outside the surface", {0, 0, kTargetW, kTargetH}, kClipOutside},
        {"empty clip", {0, 0, kTargetW, kTargetH}, kClipEmpty},
    };
    // Besides both ends, 1 and 254 sit right beside them, where a shortcut meant for clear or
    // solid colour must not yet apply and a rounding slip shows.
    const Uint8 alphas[] = {0, 1, 30, 128, 254, 255};
    unsigned seed = 1;
    for (Uint32 format : kTargets) {
        for (const FillCase& c : cases) {
            for (Uint8 a : alphas) {
                const SDL_Color color{200, 17, 99, a};
                SCOPED_TRACE(FormatName(format) + " " + c.what + " alpha " + std::to_string(a));
                SurfacePtr want = Picture(format, kTargetW, kTargetH, Alphas::Random, ++seed);
                SurfacePtr got = Duplicate(*want);
                {
                    Renderer sdl(*want, c.clip);
                    // A renderer starts with blending off, which would write the colour over the
                    // background instead of mixing it in by alpha.
                    SDL_SetRenderDrawBlendMode(sdl.r, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(sdl.r, color.r, color.g, color.b, color.a);
                    SDL_RenderFillRectF(sdl.r, &c.rect);
                    // SDL may queue draw commands; without the flush, the surface could still hold
                    // its background when it is compared.
                    SDL_RenderFlush(sdl.r);
                }
                ASSERT_TRUE(SoftwareBlend::FillRect(*got, c.rect, color, c.clip ? &*c.clip : nullptr));
                const std::optional<std::string> diff = FirstDifference(*want, *got);
                // The streamed message is evaluated only when the expectation fails, so an empty
                // diff is never dereferenced.
                EXPECT_FALSE(diff) << *diff;
            }
        }
    }
}

struct CopyCase {
    const char* what;
    int srcW, srcH;
    SDL_FRect dst;
    std::optional<SDL_Rect> clip;
};

// Blend, mod and scale make up the style handed to Copy, with mod.a as the alpha modulation. The
// texels field only tells Picture how to fill the source. Entries that name no scale mode are
// linear.
struct Look {
    SDL_BlendMode blend;
    SDL_Color mod;
    Alphas texels;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
};

using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// The picture must be ARGB8888 like the texture, because its bytes go up unconverted. A failed
// creation returns a null pointer, which the callers assert on.
TexturePtr Upload(SDL_Renderer* renderer, const SDL_Surface& picture) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         picture.w, picture.h),
                       &SDL_DestroyTexture);
    if (texture) SDL_UpdateTexture(texture.get(), nullptr, picture.pixels, picture.pitch);
    return texture;
}

// Flushed at once: the renderer reads the scale mode only when it draws.
void CopyThroughSdl(SDL_Renderer* renderer, SDL_Texture* texture, const Look& look, const SDL_FRect& dst) {
    // These settings stay on the texture, so each call sets all of them again rather than
    // inheriting what the previous draw left.
    SDL_SetTextureBlendMode(texture, look.blend);
    SDL_SetTextureScaleMode(texture, look.scale);
    SDL_SetTextureColorMod(texture, look.mod.r, look.mod.g, look.mod.b);
    SDL_SetTextureAlphaMod(texture, look.mod.a);
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    SDL_RenderFlush(renderer);
}

// Performs one copy both ways on equal targets. Failed assertions return from this helper only, so
// the caller's loops go on to the next combination.
void ExpectCopyLikeSdl(SoftwareBlend& blend, Uint32 format, int targetW, int targetH, const CopyCase& c,
                       const Look& look, unsigned seed) {
    // The texels are printed as the enum's number: 0 Random, 1 Opaque, 2 Clear, 3 Mixed.
    SCOPED_TRACE(FormatName(format) + " " + c.what + " blend " + std::to_string(look.blend) + " mod " +
                 std::to_string(look.mod.r) + "," + std::to_string(look.mod.g) + "," +
                 std::to_string(look.mod.b) + " alpha " + std::to_string(look.mod.a) + " texels " +
                 std::to_string(int(look.texels)) +
                 (look.scale == SDL_ScaleModeNearest ? " nearest" : " linear"));
    SurfacePtr want = Picture(format, targetW, targetH, Alphas::Random, seed);
    SurfacePtr got = Duplicate(*want);
    // Uses the next seed so the source does not repeat the target's pixels; equal pixels could
    // hide a blend that goes wrong.
    SurfacePtr source = Picture(SDL_PIXELFORMAT_ARGB8888, c.srcW, c.srcH, look.texels, seed + 1);
    {
        Renderer sdl(*want, c.clip);
        TexturePtr texture = Upload(sdl.r, *source);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        CopyThroughSdl(sdl.r, texture.get(), look, c.dst);
    }
    // Success is expected even where no pixel is touched, as in "off the surface"; false is for
    // input that cannot be drawn.
    ASSERT_TRUE(
        blend.Copy(*got, *source, c.dst, {look.blend, look.mod, look.scale}, c.clip ? &*c.clip : nullptr));
    const std::optional<std::string> diff = FirstDifference(*want, *got);
    EXPECT_FALSE(diff) << *diff;
}

// Every case in every look, on every target format.
template <std::size_t kCases, std::size_t kLooks>
void ExpectCopiesLikeSdl(SoftwareBlend& blend, int targetW, int targetH, const CopyCase (&cases)[kCases],
                         const Look (&looks)[kLooks], unsigned seed) {
    for (Uint32 format : kTargets) {
        for (const CopyCase& c : cases) {
            for (const Look& look : looks) {
                // Steps by two because each comparison uses two seeds: starting from 1000, the
                // first takes 1002 and 1003, the next 1004 and 1005.
                seed += 2;
                ExpectCopyLikeSdl(blend, format, targetW, targetH, c, look, seed);
            }
        }
    }
}

template <std::size_t kCases, std::size_t kLooks>
void ExpectCopiesLikeSdl(int targetW, int targetH, const CopyCase (&cases)[kCases],
                         const Look (&looks)[kLooks], unsigned seed) {
    // One object serves the whole table, so a large source followed by a small one, or a change of
    // format, must leave no trace in the next result.
    SoftwareBlend blend;
    ExpectCopiesLikeSdl(blend, targetW, targetH, cases, looks, seed);
}

// Every way a picture is drawn: blended, modulated, copied, added...
const Look kLooks[] = {
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 51}, Alphas::Random},
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 0}, Alphas::Random},
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 254}, Alphas::Mixed},
    {SDL_BLENDMODE_BLEND, {250, 128, 3, 255}, Alphas::Mixed},
    {SDL_BLENDMODE_BLEND, {90, 255, 160, 51}, Alphas::Opaque},
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 51}, Alphas::Clear},
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, Alphas::Mixed},
    {SDL_BLENDMODE_NONE, {255, 255, 255, 255}, Alphas::Random},
    {SDL_BLENDMODE_NONE, {255, 255, 255, 51}, Alphas::Mixed},
    {SDL_BLENDMODE_NONE, {10, 200, 255, 255}, Alphas::Random},
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, Alphas::Random, SDL_ScaleModeNearest},
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 51}, Alphas::Mixed, SDL_ScaleModeNearest},
    {SDL_BLENDMODE_BLEND, {250, 128, 3, 200}, Alphas::Random, SDL_ScaleModeNearest},
    {SDL_BLENDMODE_NONE, {255, 255, 255, 255}, Alphas::Random, SDL_ScaleModeNearest},
    {SDL_BLENDMODE_NONE, {10, 200, 255, 51}, Alphas::Mixed, SDL_ScaleModeNearest},
    {SDL_BLENDMODE_ADD, {255, 255, 255, 255}, Alphas::Random},
    {SDL_BLENDMODE_ADD, {90, 255, 160, 51}, Alphas::Mixed, SDL_ScaleModeNearest},
    {SDL_BLENDMODE_MOD, {255, 255, 255, 255}, Alphas::Random},
    {SDL_BLENDMODE_MUL, {250, 128, 3, 128}, Alphas::Mixed},
};

// Crosses 20 cases with 19 looks on 4 formats, 1520 comparisons, with target seeds from 1002 to
// 4040.
TEST(SoftwareBlendTest, CopiesLikeTheSoftwareRenderer) {
    const CopyCase cases[] = {
        {"unscaled", 23, 17, {5, 6, 23, 17}, std::nullopt},
        {"unscaled fractional", 23, 17, {5.8f, 6.3f, 23.9f, 17.5f}, std::nullopt},
        {"unscaled negative", 23, 17, {-7.5f, -4.2f, 23, 17}, std::nullopt},
        {"unscaled partly outside", 23, 17, {50, 38, 23, 17}, std::nullopt},
        {"unscaled clipped", 23, 17, {1, 2, 23, 17}, kClip},
        {"scaled up", 13, 9, {4, 3, 41, 33}, std::nullopt},
        {"scaled down", 57, 43, {6, 5, 31, 23}, std::nullopt},
        {"scaled down odd", 85, 120, {2.5f, 1.5f, 37.7f, 41.2f}, std::nullopt},
        {"scaled one way only", 20, 20, {3, 3, 20, 35}, std::nullopt},
        {"scaled to a line", 20, 20, {3, 3, 20, 1.5f}, std::nullopt},
        {"scaled thinner than a pixel", 20, 20, {3, 3, 0.5f, 30}, std::nullopt},
        {"scaled negative", 30, 30, {-9.5f, -7.25f, 40, 45}, std::nullopt},
        {"scaled past the right", 30, 30, {40, 20, 37, 41}, std::nullopt},
        {"scaled past the right, clipped", 30, 30, {40, 20, 37, 41}, kClip},
        {"scaled clipped", 30, 30, {4, 3, 43, 39}, kClip},
        {"scaled down clipped", 91, 77, {2, 1, 51, 41}, kClip},
        {"scaled up clipped", 13, 9, {4, 3, 41, 33}, kClip},
        {"scaled with an empty clip", 30, 30, {4, 3, 43, 39}, kClipEmpty},
        {"scaled outside the clip", 30, 30, {4, 3, 43, 39}, kClipOutside},
        {"off the surface", 30, 30, {70, 3, 43, 39}, std::nullopt},
    };
    ExpectCopiesLikeSdl(kTargetW, kTargetH, cases, kLooks, 1000);
}

// The linear sample is computed in the copy's own loop, so every step size and
// edge of SDL's stretch must come out as SDL's: single pixels and single lines
// on either side, factors close to one and far from it, clipped and leaving.
TEST(SoftwareBlendTest, ScalesLikeTheSoftwareRenderer) {
    // "Slightly down" takes 37 columns to 36, a step of about 1.03 texels, and "one axis by a
    // pixel" keeps 47 columns while 33 rows become 34. "One column left on" starts at x 60, so a
    // single one of its 30 columns lands on the target.
    const CopyCase cases[] = {
        {"one pixel up", 1, 1, {4, 3, 40, 30}, std::nullopt},
        {"one column up", 1, 20, {4, 3, 30, 25}, std::nullopt},
        {"one row up", 20, 1, {4, 3, 30, 25}, std::nullopt},
        {"to one column", 20, 20, {7, 3, 1, 30}, std::nullopt},
        {"to one pixel", 20, 20, {7, 3, 1, 1}, std::nullopt},
        {"slightly down", 37, 29, {2, 2, 36, 28}, std::nullopt},
        {"slightly up", 36, 28, {2, 2, 37, 29}, std::nullopt},
        {"one axis by a pixel", 47, 33, {2, 2, 47, 34}, std::nullopt},
        {"two pixels to the whole", 2, 2, {0, 0, kTargetW, kTargetH}, std::nullopt},
        {"far down", 200, 150, {9, 8, 17, 13}, std::nullopt},
        {"wide to tall", 150, 3, {1, 1, 59, 45}, std::nullopt},
        {"tall to wide", 3, 150, {1, 1, 59, 45}, std::nullopt},
        {"fractional", 10, 10, {0.4f, 0.6f, 60.9f, 46.7f}, std::nullopt},
        {"odd down clipped", 99, 71, {3.3f, 2.7f, 50.1f, 39.9f}, kClip},
        {"clip inside", 25, 25, {0, 0, 55, 44}, SDL_Rect{13, 11, 17, 19}},
        {"leaving both corners", 17, 13, {-20.5f, -10.25f, 90, 70}, std::nullopt},
        {"leaving the bottom", 30, 30, {5, 30, 40, 40}, std::nullopt},
        {"leaving, clipped", 30, 30, {-15, -9, 60, 50}, kClip},
        {"one pixel leaving", 1, 1, {-5, -5, 20, 20}, std::nullopt},
        {"one column left on", 20, 20, {60, 10, 30, 30}, std::nullopt},
        {"a line leaving", 40, 20, {-3, 20, 70, 1}, std::nullopt},
        {"down and leaving", 120, 90, {-30, -20, 80, 60}, std::nullopt},
    };
    ExpectCopiesLikeSdl(kTargetW, kTargetH, cases, kLooks, 7000);
}

// Rows longer than the blocks the colour modulation works in, scaled and not.
TEST(SoftwareBlendTest, CopiesLongRowsLikeTheSoftwareRenderer) {
    // Both rows fit the 710-wide target without being cut: the first ends at 703, the second at
    // 703.5.
    const CopyCase cases[] = {
        {"long row", 700, 3, {3, 1, 700, 3}, std::nullopt},
        {"long row scaled", 650, 3, {2.5f, 0.5f, 701, 5}, std::nullopt},
    };
    // The middle look changes alpha alone, so long rows also run without colour modulation.
    const Look looks[] = {
        {SDL_BLENDMODE_BLEND, {40, 255, 200, 51}, Alphas::Random},
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 51}, Alphas::Random},
        {SDL_BLENDMODE_NONE, {40, 255, 200, 51}, Alphas::Random},
    };
    ExpectCopiesLikeSdl(710, 7, cases, looks, 5000);
}

// SDL marks a picture's surface when it scales it and clears the mark when it
// copies it unscaled; the same picture drawn over and over, scaled and not,
// must keep coming out as SDL draws it.
TEST(SoftwareBlendTest, CopiesOnePictureAgainLikeTheSoftwareRenderer) {
    struct Draw {
        SDL_FRect dst;
        SDL_ScaleMode scale;
    };
    // The order matters: the source is 23 by 17, so draws of that size are unscaled and the others
    // scaled. Both kinds alternate, in both scale modes, with two scaled draws of differing modes
    // in a row near the end.
    const Draw draws[] = {
        {{3, 4, 30, 20}, SDL_ScaleModeNearest},  {{20, 15, 23, 17}, SDL_ScaleModeNearest},
        {{-5, 30, 40, 30}, SDL_ScaleModeLinear}, {{1, 2, 23, 17}, SDL_ScaleModeLinear},
        {{10, 10, 12, 9}, SDL_ScaleModeLinear},  {{-6, 2, 40, 30}, SDL_ScaleModeNearest},
        {{30, 2, 23, 17}, SDL_ScaleModeNearest},
    };
    const Look looks[] = {
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, Alphas::Mixed},
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 51}, Alphas::Random},
        {SDL_BLENDMODE_ADD, {255, 255, 255, 255}, Alphas::Random},
        {SDL_BLENDMODE_NONE, {10, 200, 255, 255}, Alphas::Random},
    };
    unsigned seed = 9000;
    // Outlives each source surface made in the loops, and a later source may get the address of a
    // freed one, so results must not depend on the address alone.
    SoftwareBlend blend;
    for (Uint32 format : kTargets) {
        for (const Look& look : looks) {
            SCOPED_TRACE(FormatName(format) + " blend " + std::to_string(look.blend) + " alpha " +
                         std::to_string(look.mod.a));
            seed += 2;
            SurfacePtr want = Picture(format, kTargetW, kTargetH, Alphas::Random, seed);
            SurfacePtr got = Duplicate(*want);
            SurfacePtr source = Picture(SDL_PIXELFORMAT_ARGB8888, 23, 17, look.texels, seed + 1);
            // Renderer and texture live through all the draws of a look; making them anew per draw
            // would lose the state this test is about.
            Renderer sdl(*want, std::nullopt);
            TexturePtr texture = Upload(sdl.r, *source);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            for (const Draw& d : draws) {
                // The texels value only fills its place in Look here; CopyThroughSdl does not read
                // it.
                CopyThroughSdl(sdl.r, texture.get(), {look.blend, look.mod, look.texels, d.scale}, d.dst);
                ASSERT_TRUE(blend.Copy(*got, *source, d.dst, {look.blend, look.mod, d.scale}, nullptr));
            }
            // Compared once after all seven draws, which build on each other's pixels, so a
            // mismatch points to the look and not to a single draw.
            const std::optional<std::string> diff = FirstDifference(*want, *got);
            EXPECT_FALSE(diff) << *diff;
        }
    }
}

// What cannot be drawn at all is refused, and the target is left as it was.
TEST(SoftwareBlendTest, RefusesWhatCannotBeDrawn) {
    SurfacePtr source = Picture(SDL_PIXELFORMAT_ARGB8888, 8, 8, Alphas::Random, 7);
    // Matches the good source in size and depth, leaving the channel order as the only ground for
    // refusal.
    SurfacePtr abgrSource = Picture(SDL_PIXELFORMAT_ABGR8888, 8, 8, Alphas::Random, 8);
    SurfacePtr tooWide = Picture(SDL_PIXELFORMAT_ARGB8888, 70000, 1, Alphas::Random, 9);
    // The pitch of 32 bytes is right for 8 pixels of 4 bytes, so the missing pixel memory is the
    // only thing wrong.
    SurfacePtr noPixels(SDL_CreateRGBSurfaceWithFormatFrom(nullptr, 8, 8, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr argb = Picture(SDL_PIXELFORMAT_ARGB8888, 16, 16, Alphas::Random, 10);
    SurfacePtr before = Duplicate(*argb);
    SurfacePtr rgb565(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 16, SDL_PIXELFORMAT_RGB565));
    // Also 32 bits per pixel, but with ten bits per colour, so a check of pixel size alone would
    // let it through.
    SurfacePtr deep(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB2101010));
    ASSERT_TRUE(noPixels && rgb565 && deep && tooWide);
    SoftwareBlend blend;
    // Has the source's 8 by 8 size and lies inside the 16 by 16 target, so neither scaling nor
    // position can explain a refusal.
    const SDL_FRect at{1, 1, 8, 8};
    const CopyStyle fading{SDL_BLENDMODE_BLEND, {255, 255, 255, 51}};
    // Takes the maximum of source and target, which none of SDL's named blend modes does.
    const SDL_BlendMode composed =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_MAXIMUM,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_MAXIMUM);
    EXPECT_FALSE(blend.Copy(*rgb565, *source, at, fading, nullptr));
    EXPECT_FALSE(blend.Copy(*argb, *abgrSource, at, fading, nullptr));
    EXPECT_FALSE(blend.Copy(*argb, *noPixels, at, fading, nullptr));
    EXPECT_FALSE(blend.Copy(*argb, *tooWide, at, fading, nullptr));
    EXPECT_FALSE(blend.Copy(*argb, *source, at, {composed, {255, 255, 255, 51}}, nullptr));
    EXPECT_FALSE(SoftwareBlend::FillRect(*rgb565, at, {1, 2, 3, 4}, nullptr));
    EXPECT_FALSE(SoftwareBlend::FillRect(*deep, at, {1, 2, 3, 4}, nullptr));
    // The copy was taken before the first call, so this shows that no refused copy wrote to argb.
    EXPECT_FALSE(FirstDifference(*before, *argb));
}

}  // namespace
}  // namespace bw::test
