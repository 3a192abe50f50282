#include "platform/render/SoftwareBlend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace bw {
namespace {

// x / 255 without a division, in 16 bits, so the loops below run in wide
// integer lanes: x + 1 + (x >> 8) stays below 65536 for every x SDL divides.
constexpr Uint16 Div255(Uint16 x) { return Uint16(Uint16(x + 1 + (x >> 8)) >> 8); }

// Every product the blends divide lies in [0, 255 * 255]; there the shortcut
// must agree with SDL's division, or a pixel would differ from SDL's.
constexpr bool Div255MatchesDivision() {
    for (unsigned x = 0; x <= 255 * 255; ++x) {
        if (Div255(Uint16(x)) != x / 255) return false;
    }
    return true;
}
static_assert(Div255MatchesDivision());

constexpr Uint16 Mul(Uint8 a, Uint8 b) { return Uint16(a * b); }

// The loops work on the bytes of a pixel, so they see the four channels alike;
// a pixel's bytes in memory, whatever the byte order, come from its value in
// the target's format. A format without alpha gets 0 in its unused byte, as
// SDL writes it there.
using Bytes = std::array<Uint8, 4>;

Bytes BytesOf(const SDL_PixelFormat& f, Uint32 a, Uint32 r, Uint32 g, Uint32 b) {
    const Uint32 value = r << f.Rshift | g << f.Gshift | b << f.Bshift | (f.Amask != 0 ? a << f.Ashift : 0);
    Bytes out;
    std::memcpy(out.data(), &value, 4);
    return out;
}

bool Blittable(const SDL_Surface& target) {
    return target.format->BytesPerPixel == 4 && !SDL_MUSTLOCK(&target);
}

// SDL's blended fill treats byte-sized channels alike whatever their order.
bool Fillable(const SDL_Surface& target) {
    const SDL_PixelFormat& f = *target.format;
    return Blittable(target) && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
           (f.Amask == 0 || f.Aloss == 0);
}

// The targets whose blitters from ARGB8888 the fused loops repeat.
bool Fusable(const SDL_Surface& target) {
    const Uint32 f = target.format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

bool HasAlpha(const SDL_Surface& target) { return target.format->format == SDL_PIXELFORMAT_ARGB8888; }

bool Readable(const SDL_Surface& source) {
    return source.format->format == SDL_PIXELFORMAT_ARGB8888 && source.pixels != nullptr &&
           !SDL_MUSTLOCK(&source) && source.w > 0 && source.h > 0;
}

// The modes SDL's surface blits know; a composed one exists for GPUs only.
bool Blendable(SDL_BlendMode mode) {
    switch (mode) {
        case SDL_BLENDMODE_NONE:
        case SDL_BLENDMODE_BLEND:
        case SDL_BLENDMODE_ADD:
        case SDL_BLENDMODE_MOD:
        case SDL_BLENDMODE_MUL:
            return true;
        default:
            return false;
    }
}

// Float to int conversions stay defined, and sums of them fit an int.
bool Reasonable(const SDL_FRect& r) {
    constexpr float kLimit = 1 << 28;
    return std::fabs(r.x) < kLimit && std::fabs(r.y) < kLimit && std::fabs(r.w) < kLimit &&
           std::fabs(r.h) < kLimit;
}

// The surface's clip rectangle as the renderer sets it before each draw; empty
// when nothing can be drawn.
SDL_Rect SurfaceClip(const SDL_Surface& target, const SDL_Rect* clip) {
    const SDL_Rect full{0, 0, target.w, target.h};
    if (clip == nullptr || clip->w < 0 || clip->h < 0) return full;
    SDL_Rect out;
    if (!SDL_IntersectRect(&full, clip, &out)) return {0, 0, 0, 0};
    return out;
}

Uint32* Row(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch) + x;
}

// The renderer's colour, premultiplied, over each pixel: dst * (255 - a) / 255
// + colour, in whichever order the target holds the channels.
void FillRows(SDL_Surface& target, const SDL_Rect& area, SDL_Color c) {
    const Uint32 a = c.a;
    const Uint32 keep = 255 - a;
    const Bytes add = BytesOf(*target.format, a, c.r * a / 255, c.g * a / 255, c.b * a / 255);
    const Bytes mul = BytesOf(*target.format, keep, keep, keep, keep);
    const int n = area.w;
    for (int y = 0; y < area.h; ++y) {
        auto* d = reinterpret_cast<Uint8*>(Row(target, area.x, area.y + y));
        for (int i = 0; i < n; ++i, d += 4) {
            for (int k = 0; k < 4; ++k) d[k] = Uint8(Div255(Mul(mul[k], d[k])) + add[k]);
        }
    }
}

// Which of SDL's blitters a texture copy ends in.
enum class Blitter { Copy, Modulate, ModulateBlend, PixelAlpha };

// SDL blends an unmodulated ARGB picture with its MMX blitter on x86, and its
// arithmetic is known; elsewhere another blitter with other roundings runs.
bool PixelAlphaLikeSdl() {
#if defined(__x86_64__) || defined(__i386__)
    return SDL_HasMMX();
#else
    return false;
#endif
}

// The fused loop that gives SDL's pixels for this draw, if there is one.
std::optional<Blitter> FusedBlitter(const SDL_Surface& target, const CopyStyle& style) {
    if (!Fusable(target)) return std::nullopt;
    const SDL_Color m = style.mod;
    const bool modulated = (m.r & m.g & m.b) != 0xFF || m.a != 0xFF;
    if (style.blend == SDL_BLENDMODE_NONE) return modulated ? Blitter::Modulate : Blitter::Copy;
    if (style.blend != SDL_BLENDMODE_BLEND) return std::nullopt;
    if (modulated) return Blitter::ModulateBlend;
    if (PixelAlphaLikeSdl()) return Blitter::PixelAlpha;
    return std::nullopt;
}

// A modulation by 255 leaves a channel as it is, so one loop without branches
// serves colour, alpha and both. An RGB888 target gets 0 in its unused byte.
void ModulateRow(const Uint8* __restrict s, Uint8* __restrict d, int n, const Bytes& mod) {
    for (int i = 0; i < n; ++i, s += 4, d += 4) {
        for (int k = 0; k < 4; ++k) d[k] = Uint8(Div255(Mul(s[k], mod[k])));
    }
}

// Two channels at once: x holds two products in [0, 255 * 255] 16 bits apart,
// and each half is divided by 255 exactly as Div255 divides it.
constexpr Uint32 Div255Pair(Uint32 x) {
    return ((x + 0x00010001 + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// Each half must come out as Div255 alone gives it, whatever the other holds.
constexpr bool Div255PairMatchesDiv255() {
    for (Uint32 x = 0; x <= 255 * 255; ++x) {
        const Uint32 other = 255 * 255 - x;
        if (Div255Pair(other << 16 | x) != (Uint32(Div255(Uint16(other))) << 16 | Div255(Uint16(x)))) {
            return false;
        }
    }
    return true;
}
static_assert(Div255PairMatchesDiv255());

constexpr Uint32 Red(Uint32 p) { return (p >> 16) & 0xFF; }
constexpr Uint32 Green(Uint32 p) { return (p >> 8) & 0xFF; }
constexpr Uint32 Blue(Uint32 p) { return p & 0xFF; }
constexpr Uint32 Alpha(Uint32 p) { return p >> 24; }

// Colour modulation alone, alpha passed on for the blend to modulate.
void ModulateColour(const Uint32* __restrict s, Uint32* __restrict out, int n, SDL_Color m) {
    for (int i = 0; i < n; ++i) {
        const Uint32 p = s[i];
        out[i] = (p & 0xFF000000) | Uint32(Div255(Uint16(Red(p) * m.r))) << 16 |
                 Uint32(Div255(Uint16(Green(p) * m.g))) << 8 | Div255(Uint16(Blue(p) * m.b));
    }
}

// Alpha modulation, premultiplication by that alpha, then src + dst * (255 - srcA)
// / 255; red with blue and alpha with green share a multiplication, no sum
// carries into its neighbour (a channel of src is at most srcA). SDL skips the
// premultiplication at alpha 255, where it changes nothing.
template <bool kAlpha>
void BlendRow(const Uint32* __restrict s, Uint32* __restrict d, int n, Uint32 alphaMod) {
    for (int i = 0; i < n; ++i) {
        const Uint32 p = s[i];
        const Uint32 q = d[i];
        const Uint32 a = Div255(Uint16(Alpha(p) * alphaMod));
        const Uint32 keep = 255 - a;
        const Uint32 rb = Div255Pair((p & 0x00FF00FF) * a) + Div255Pair((q & 0x00FF00FF) * keep);
        const Uint32 ag =
            (a << 16 | Div255(Uint16(Green(p) * a))) + Div255Pair(((q >> 8) & 0x00FF00FF) * keep);
        const Uint32 out = rb | ag << 8;
        d[i] = kAlpha ? out : out & 0x00FFFFFF;
    }
}

template <bool kAlpha>
void ModulateBlendRow(const Uint32* s, Uint32* d, int n, SDL_Color m) {
    if ((m.r & m.g & m.b) == 0xFF) return BlendRow<kAlpha>(s, d, n, m.a);
    constexpr int kChunk = 256;
    Uint32 modulated[kChunk];
    for (int i = 0; i < n; i += kChunk) {
        const int count = std::min(kChunk, n - i);
        ModulateColour(s + i, modulated, count, m);
        BlendRow<kAlpha>(modulated, d + i, count, m.a);
    }
}

// SDL's MMX blend: src * a >> 8 + dst * (255 - a) >> 8 per colour, alpha as
// (a * 255 >> 8) + (dstA * (255 - a) >> 8), a clear texel skipped and an opaque
// one copied whole. It treats the unused byte of an RGB888 target as alpha.
void PixelAlphaRow(const Uint32* __restrict s, Uint32* __restrict d, int n) {
    for (int i = 0; i < n; ++i) {
        const Uint32 p = s[i];
        const Uint32 q = d[i];
        const Uint32 a = Alpha(p);
        const Uint32 keep = 255 - a;
        const Uint32 rb =
            (((p & 0x00FF00FF) * a >> 8) & 0x00FF00FF) + (((q & 0x00FF00FF) * keep >> 8) & 0x00FF00FF);
        const Uint32 g = (Green(p) * a >> 8) + (Green(q) * keep >> 8);
        const Uint32 alpha = (a * 255 >> 8) + (Alpha(q) * keep >> 8);
        const Uint32 blended = alpha << 24 | g << 8 | rb;
        d[i] = a == 0 ? q : a == 255 ? p : blended;
    }
}

void CopyRow(const Uint32* s, Uint32* d, int n, bool alpha) {
    if (alpha) {
        std::memcpy(d, s, std::size_t(n) * 4);
    } else {
        for (int i = 0; i < n; ++i) d[i] = s[i] & 0x00FFFFFF;  // as SDL's copy to RGB888
    }
}

template <bool kAlpha>
void BlitRow(Blitter blitter, const Uint32* s, Uint32* d, int n, SDL_Color m, const Bytes& mod) {
    switch (blitter) {
        case Blitter::Copy:
            CopyRow(s, d, n, kAlpha);
            break;
        case Blitter::Modulate:
            ModulateRow(reinterpret_cast<const Uint8*>(s), reinterpret_cast<Uint8*>(d), n, mod);
            break;
        case Blitter::ModulateBlend:
            ModulateBlendRow<kAlpha>(s, d, n, m);
            break;
        case Blitter::PixelAlpha:
            PixelAlphaRow(s, d, n);
            break;
    }
}

template <bool kAlpha>
void BlitRows(Blitter blitter, const Uint8* src, int srcPitch, SDL_Surface& target, const SDL_Rect& area,
              SDL_Color m) {
    const Bytes mod = BytesOf(*target.format, m.a, m.r, m.g, m.b);
    for (int y = 0; y < area.h; ++y) {
        const auto* s = reinterpret_cast<const Uint32*>(src + std::ptrdiff_t(y) * srcPitch);
        BlitRow<kAlpha>(blitter, s, Row(target, area.x, area.y + y), area.w, m, mod);
    }
}

// `src` points at the first pixel to read for the area's corner.
void Blit(Blitter blitter, const Uint8* src, int srcPitch, SDL_Surface& target, const SDL_Rect& area,
          SDL_Color mod) {
    if (HasAlpha(target)) {
        BlitRows<true>(blitter, src, srcPitch, target, area, mod);
    } else {
        BlitRows<false>(blitter, src, srcPitch, target, area, mod);
    }
}

// An unscaled blit of a w x h picture to (x, y), clipped the way SDL_UpperBlit
// clips: the area drawn and the source pixel at its corner.
struct Clipped {
    SDL_Rect area;
    int srcX = 0;
    int srcY = 0;
};

// One axis of it: the span [pos, pos + len) cut to [lo, lo + size).
void ClipSpan(int& pos, int& len, int& skipped, int lo, int size) {
    const int before = lo - pos;
    if (before > 0) {
        len -= before;
        pos += before;
        skipped = before;
    }
    const int after = pos + len - lo - size;
    if (after > 0) len -= after;
}

std::optional<Clipped> ClipUnscaled(int x, int y, int w, int h, const SDL_Rect& clip) {
    Clipped c;
    ClipSpan(x, w, c.srcX, clip.x, clip.w);
    ClipSpan(y, h, c.srcY, clip.y, clip.h);
    if (w <= 0 || h <= 0) return std::nullopt;
    c.area = {x, y, w, h};
    return c;
}

// The source and destination rectangles SDL's scaled blit settles on after
// clipping `dst` to `clip` in floating point and rounding.
struct ScaledRects {
    SDL_Rect src;
    SDL_Rect dst;
};

// One axis of it: [0, srcLen) shown on [dstPos, dstPos + dstLen), cut to
// [lo, lo + size); the source span and the destination span as SDL rounds
// them, each as (start, length).
struct ScaledSpans {
    int srcPos, srcLen, dstPos, dstLen;
};

ScaledSpans ClipScaledSpan(int srcLen, int dstPos, int dstLen, int lo, int size) {
    const double scale = double(dstLen) / srcLen;
    double src0 = 0, src1 = srcLen;
    double dst0 = dstPos - lo, dst1 = dst0 + dstLen;
    if (dst0 < 0) {
        src0 -= dst0 / scale;
        dst0 = 0;
    }
    if (dst1 > size) {
        src1 -= (dst1 - size) / scale;
        dst1 = size;
    }
    return {int(std::round(src0)), int(std::round(src1 - src0)), int(std::round(dst0 + lo)),
            int(std::round(dst1 - dst0))};
}

std::optional<ScaledRects> ClipScaled(int srcW, int srcH, const SDL_Rect& dst, const SDL_Rect& clip) {
    const ScaledSpans x = ClipScaledSpan(srcW, dst.x, dst.w, clip.x, clip.w);
    const ScaledSpans y = ClipScaledSpan(srcH, dst.y, dst.h, clip.y, clip.h);
    ScaledRects r{{x.srcPos, y.srcPos, x.srcLen, y.srcLen}, {x.dstPos, y.dstPos, x.dstLen, y.dstLen}};
    const SDL_Rect whole{0, 0, srcW, srcH};
    SDL_IntersectRect(&whole, &r.src, &r.src);
    SDL_IntersectRect(&clip, &r.dst, &r.dst);
    if (r.dst.w <= 0 || r.dst.h <= 0 || r.src.w <= 0 || r.src.h <= 0) return std::nullopt;
    return r;
}

constexpr int kMaxScaled = 0xFFFF;  // SDL refuses to scale from or to anything wider

// What the renderer sets on a texture's surface before it blits it.
void ApplyStyle(SDL_Surface& surface, const CopyStyle& style) {
    SDL_SetSurfaceColorMod(&surface, style.mod.r, style.mod.g, style.mod.b);
    SDL_SetSurfaceAlphaMod(&surface, style.mod.a);
    SDL_SetSurfaceBlendMode(&surface, style.blend);
}

// The target clipped to the renderer's clip rectangle while SDL blits into it,
// the caller's own clip rectangle given back afterwards.
class ClipScope {
public:
    ClipScope(SDL_Surface& target, const SDL_Rect& clip) : _target(target) {
        SDL_GetClipRect(&target, &_saved);
        SDL_SetClipRect(&target, &clip);
    }
    ~ClipScope() { SDL_SetClipRect(&_target, &_saved); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    SDL_Surface& _target;
    SDL_Rect _saved;
};

// The rows of `from` whose corner is (x, y) onto `area`, which lies inside
// `bounds`: through a fused loop where there is one, else through
// SDL_BlitSurface as the renderer calls it (it also drops the mark a scaled
// blit leaves on the surface, which would pick another blitter).
bool DrawRows(SDL_Surface& target, SDL_Surface& from, int x, int y, const SDL_Rect& area,
              const SDL_Rect& bounds, const std::optional<Blitter>& fused, const CopyStyle& style) {
    if (fused) {
        Blit(*fused, static_cast<const Uint8*>(from.pixels) + std::ptrdiff_t(y) * from.pitch + x * 4,
             from.pitch, target, area, style.mod);
        return true;
    }
    const ClipScope clipped(target, bounds);
    ApplyStyle(from, style);
    SDL_Rect rows{x, y, area.w, area.h};
    SDL_Rect at = area;
    return SDL_BlitSurface(&from, &rows, &target, &at) == 0;
}

// A nearest scaled copy that stays on the surface is SDL_BlitScaled itself,
// clipped by the surface's clip rectangle as the renderer sets it.
bool BlitScaledNearest(SDL_Surface& target, SDL_Surface& source, const SDL_Rect& dst, const SDL_Rect& bounds,
                       const CopyStyle& style) {
    const ClipScope clipped(target, bounds);
    ApplyStyle(source, style);
    SDL_Rect whole{0, 0, source.w, source.h};
    SDL_Rect at = dst;
    return SDL_BlitScaled(&source, &whole, &target, &at) == 0;
}

// `from` of the source scaled onto `to` of the scratch, unmodulated: linear
// through SDL_SoftStretchLinear as SDL's scaled blit ends in it, nearest as the
// renderer fills its temporary surface.
bool Stretch(SDL_Surface& source, const SDL_Rect& from, SDL_Surface& scratch, const SDL_Rect& to,
             SDL_ScaleMode mode) {
    SDL_Rect at = to;
    if (mode != SDL_ScaleModeNearest) return SDL_SoftStretchLinear(&source, &from, &scratch, &at) == 0;
    ApplyStyle(source, {SDL_BLENDMODE_NONE, {255, 255, 255, 255}, mode});
    SDL_Rect rows = from;
    return SDL_BlitScaled(&source, &rows, &scratch, &at) == 0;
}

#if defined(__x86_64__)
#define BW_LINEAR_LIKE_SDL 1

// SDL's SSE2 stretch, the one it runs here (SSE2 is part of x86-64), keeps the
// vertical mix exact in 16-bit lanes and shifts only once, after the
// horizontal one; its plain C stretch, and maybe its NEON one, round
// otherwise, so elsewhere the scaled copy keeps SDL's own stretch.

// SDL_SoftStretchLinear's sample for one destination pixel along one axis: the
// two source pixels it mixes and the far one's weight out of 128 (SDL keeps 7
// bits of the position so that its sums fit signed 16-bit lanes).
constexpr int kWeightBits = 7;
constexpr Uint32 kWeightOne = 1 << kWeightBits;

struct Tap {
    int near = 0;
    int far = 0;
    Uint32 farWeight = 0;
};

// SDL steps through the source in 16.16 fixed point from the centre of the
// first destination pixel, rounded to the half as pixman rounds it; a pixel
// before the first source centre shows the first one, a pixel past the last
// but one the last one.
class LinearAxis {
public:
    LinearAxis(int srcLen, int dstLen)
        : _srcLen(srcLen),
          _step(int((Uint32(srcLen) << 16) / Uint32(dstLen))),
          _start(((Sint64(_step) * 0x8000 + 0x8000) >> 16) - 0x8000) {}

    Tap At(int i) const {
        const Sint64 fixed = _start + Sint64(i) * _step;
        if (fixed < 0) return {0, 0, 0};
        const int index = int(fixed >> 16);
        if (index > _srcLen - 2) return {_srcLen - 1, _srcLen - 1, kWeightOne};
        return {index, index + 1, Uint32(fixed >> (16 - kWeightBits)) & (kWeightOne - 1)};
    }

private:
    int _srcLen;
    int _step;
    Sint64 _start;
};

// A destination column as the sampler reads it: the first of the two source
// pixels it loads and the weights of both, near in the low half. An edge
// column mixes a pixel with its neighbour at weight 0, as SDL's does.
struct Column {
    int start = 0;
    Uint32 weights = 0;
};

Column ColumnOf(const Tap& tap, int srcLen) {
    const int start = std::max(0, std::min(tap.near, srcLen - 2));
    const Uint32 farWeight = tap.near == start ? tap.farWeight : kWeightOne;
    return {start, (kWeightOne - farWeight) | farWeight << 16};
}

// Two neighbouring pixels of a row in the low 8 bytes; a one pixel wide
// picture gives its only pixel twice.
template <bool kWide>
__m128i PixelPair(const Uint32* row, int start) {
    if constexpr (kWide) return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + start));
    return _mm_shuffle_epi32(_mm_cvtsi32_si128(int(row[0])), 0);
}

// One destination pixel's four channels in 32-bit lanes: the pair of the near
// row and the pair of the far row mixed by the row weights (in every lane),
// then across by the column's.
template <bool kWide>
__m128i Sample(const Uint32* nearRow, const Uint32* farRow, const Column& c, __m128i nearW, __m128i farW) {
    const __m128i zero = _mm_setzero_si128();
    // Lanes 0-3: the left pixel's channels, 4-7: the right one's.
    const __m128i down =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(PixelPair<kWide>(nearRow, c.start), zero), nearW),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(PixelPair<kWide>(farRow, c.start), zero), farW));
    const __m128i pairs = _mm_unpackhi_epi16(_mm_unpacklo_epi64(down, down), down);
    const __m128i across = _mm_set1_epi32(int(c.weights));
    return _mm_srli_epi32(_mm_madd_epi16(pairs, across), 2 * kWeightBits);
}

// Two samples narrowed to bytes at once, in the low 8 bytes.
inline __m128i Narrow(__m128i first, __m128i second) {
    const __m128i words = _mm_packs_epi32(first, second);
    return _mm_packus_epi16(words, words);
}

template <bool kWide>
void SampleRow(const Uint32* __restrict nearRow, const Uint32* __restrict farRow, Uint32 farWeight,
               const Column* __restrict columns, int n, Uint32* __restrict out) {
    const __m128i farW = _mm_set1_epi16(short(farWeight));
    const __m128i nearW = _mm_set1_epi16(short(kWeightOne - farWeight));
    int j = 0;
    for (; j + 1 < n; j += 2) {
        const __m128i two = Narrow(Sample<kWide>(nearRow, farRow, columns[j], nearW, farW),
                                   Sample<kWide>(nearRow, farRow, columns[j + 1], nearW, farW));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), two);
    }
    if (j < n) {
        const __m128i one = Sample<kWide>(nearRow, farRow, columns[j], nearW, farW);
        out[j] = Uint32(_mm_cvtsi128_si32(Narrow(one, one)));
    }
}

void SampleRow(const Uint32* nearRow, const Uint32* farRow, Uint32 farWeight, const Column* columns, int n,
               bool wide, Uint32* out) {
    if (wide) {
        SampleRow<true>(nearRow, farRow, farWeight, columns, n, out);
    } else {
        SampleRow<false>(nearRow, farRow, farWeight, columns, n, out);
    }
}
#else
#define BW_LINEAR_LIKE_SDL 0
#endif

}  // namespace

// The row buffers of a scaled copy drawn without the scratch surface.
struct LinearRows {
#if BW_LINEAR_LIKE_SDL
    std::vector<Column> columns;
    std::vector<Uint32> sampled;
#endif
};

namespace {

#if BW_LINEAR_LIKE_SDL
// The linear scaled copy drawn straight into the target: each row sampled as
// SDL_SoftStretchLinear samples `from` of the source onto a `grid` sized
// surface, then blitted as that surface's row would be. `skip` is where the
// area's corner lies on the grid.
template <bool kAlpha>
void StretchRows(Blitter blitter, const SDL_Surface& source, const SDL_Rect& from, SDL_Point grid,
                 SDL_Point skip, SDL_Surface& target, const SDL_Rect& area, SDL_Color m, LinearRows& rows) {
    const LinearAxis across(from.w, grid.x);
    const LinearAxis down(from.h, grid.y);
    rows.columns.resize(std::size_t(area.w));
    for (int j = 0; j < area.w; ++j) rows.columns[std::size_t(j)] = ColumnOf(across.At(skip.x + j), from.w);
    rows.sampled.resize(std::size_t(area.w));
    const Bytes mod = BytesOf(*target.format, m.a, m.r, m.g, m.b);
    const Uint8* base =
        static_cast<const Uint8*>(source.pixels) + std::ptrdiff_t(from.y) * source.pitch + from.x * 4;
    const auto row = [&](int i) {
        return reinterpret_cast<const Uint32*>(base + std::ptrdiff_t(i) * source.pitch);
    };
    for (int y = 0; y < area.h; ++y) {
        const Tap t = down.At(skip.y + y);
        SampleRow(row(t.near), row(t.far), t.farWeight, rows.columns.data(), area.w, from.w > 1,
                  rows.sampled.data());
        BlitRow<kAlpha>(blitter, rows.sampled.data(), Row(target, area.x, area.y + y), area.w, m, mod);
    }
}

void StretchBlit(Blitter blitter, const SDL_Surface& source, const SDL_Rect& from, SDL_Point grid,
                 SDL_Point skip, SDL_Surface& target, const SDL_Rect& area, SDL_Color mod, LinearRows& rows) {
    if (HasAlpha(target)) {
        StretchRows<true>(blitter, source, from, grid, skip, target, area, mod, rows);
    } else {
        StretchRows<false>(blitter, source, from, grid, skip, target, area, mod, rows);
    }
}
#endif

}  // namespace

SoftwareBlend::SoftwareBlend() : _linear(std::make_unique<LinearRows>()) {}
SoftwareBlend::~SoftwareBlend() = default;

bool SoftwareBlend::FillRect(SDL_Surface& target, const SDL_FRect& rect, SDL_Color color,
                             const SDL_Rect* clip) {
    if (!Fillable(target) || !Reasonable(rect)) return false;
    // The software renderer truncates and never fills less than one pixel.
    const SDL_Rect r{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
    const SDL_Rect bounds = SurfaceClip(target, clip);
    SDL_Rect area;
    if (!SDL_IntersectRect(&r, &bounds, &area)) return true;
    FillRows(target, area, color);
    return true;
}

SDL_Surface* SoftwareBlend::Scratch(int w, int h) {
    if (_scratch == nullptr || _scratch->w < w || _scratch->h < h) {
        const int sw = _scratch ? std::max(_scratch->w, w) : w;
        const int sh = _scratch ? std::max(_scratch->h, h) : h;
        _scratch.reset();
        _scratch.reset(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    return _scratch.get();
}

bool SoftwareBlend::Copy(SDL_Surface& target, SDL_Surface& source, const SDL_FRect& dst,
                         const CopyStyle& style, const SDL_Rect* clip) {
    if (!Blittable(target) || !Readable(source) || !Blendable(style.blend) || !Reasonable(dst)) return false;
    const SDL_FRect view{0, 0, float(target.w), float(target.h)};
    if (!SDL_HasIntersectionF(&dst, &view)) return true;
    const SDL_Rect d{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    const SDL_Rect bounds = SurfaceClip(target, clip);
    if (bounds.w <= 0 || bounds.h <= 0) return true;
    const std::optional<Blitter> fused = FusedBlitter(target, style);

    if (d.w == source.w && d.h == source.h) {
        const std::optional<Clipped> c = ClipUnscaled(d.x, d.y, d.w, d.h, bounds);
        return !c || DrawRows(target, source, c->srcX, c->srcY, c->area, bounds, fused, style);
    }
    if (d.w <= 0 || d.h <= 0) return true;
    if (std::max({source.w, source.h, d.w, d.h}) > kMaxScaled) return false;

    // A picture leaving the surface is scaled whole and then clipped like an
    // unscaled one, as the renderer does to keep its proportions.
    const bool leaves = d.x < 0 || d.y < 0 || d.x + d.w > target.w || d.y + d.h > target.h;
    if (!leaves && style.scale == SDL_ScaleModeNearest)
        return BlitScaledNearest(target, source, d, bounds, style);
    SDL_Rect from{0, 0, source.w, source.h};
    SDL_Rect area = d;
    int skipX = 0, skipY = 0;
    if (leaves) {
        const std::optional<Clipped> c = ClipUnscaled(d.x, d.y, d.w, d.h, bounds);
        if (!c) return true;
        area = c->area;
        skipX = c->srcX;
        skipY = c->srcY;
    } else {
        const std::optional<ScaledRects> r = ClipScaled(source.w, source.h, d, bounds);
        if (!r) return true;
        from = r->src;
        area = r->dst;
    }
    const int scaledW = leaves ? d.w : area.w;
    const int scaledH = leaves ? d.h : area.h;
#if BW_LINEAR_LIKE_SDL
    if (fused && style.scale == SDL_ScaleModeLinear) {
        StretchBlit(*fused, source, from, {scaledW, scaledH}, {skipX, skipY}, target, area, style.mod,
                    *_linear);
        return true;
    }
#endif
    SDL_Surface* scaled = Scratch(scaledW, scaledH);
    return scaled != nullptr && Stretch(source, from, *scaled, {0, 0, scaledW, scaledH}, style.scale) &&
           DrawRows(target, *scaled, skipX, skipY, area, bounds, fused, style);
}

}  // namespace bw
