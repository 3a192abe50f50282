#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
    return kind == o.kind && sprite == o.sprite && SameRect(dst, o.dst) && rotation == o.rotation &&
           color == o.color && flipX == o.flipX && flipY == o.flipY && clipped == o.clipped &&
           animated == o.animated && (!clipped || SameRect(clip, o.clip)) && text == o.text &&
           fontPixels == o.fontPixels && alignment == o.alignment && wrap == o.wrap && bold == o.bold &&
           lineSpacing == o.lineSpacing && motionScale == o.motionScale;
}

Rect DrawCommand::Bounds() const {
    Rect r = dst;
    float margin = 0;
    if (rotation != 0) {
        // The turned rectangle fits in the circle around it; its edges are smoothed.
        float radius = std::hypot(dst.width, dst.height) / 2;
        r = {dst.x + dst.width / 2 - radius, dst.y + dst.height / 2 - radius, 2 * radius, 2 * radius};
        margin = 1;
    }
    // Text may run past its box (long words, more lines than fit): only the
    // drawing backend knows where its lines land, so here it may touch anything.
    if (kind == Kind::Text) r = {-1e7f, -1e7f, 2e7f, 2e7f};
    if (clipped) {
        float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
        float x1 = std::min(r.x + r.width, clip.x + clip.width);
        float y1 = std::min(r.y + r.height, clip.y + clip.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // The whole pixels it may touch.
    float x0 = std::floor(r.x) - margin, y0 = std::floor(r.y) - margin;
    return {x0, y0, std::ceil(r.x + r.width) + margin - x0, std::ceil(r.y + r.height) + margin - y0};
}

bool DrawList::OnlyAnimationChangedIn(const DrawList& next) const {
    if (width != next.width || height != next.height || clearColor != next.clearColor ||
        commands.size() != next.commands.size())
        return false;
    for (size_t i = 0; i < commands.size(); ++i)
        if (!next.commands[i].animated && !(commands[i] == next.commands[i])) return false;
    return true;
}

void DrawList::Reset(int outputWidth, int outputHeight, Color clear) {
    width = outputWidth;
    height = outputHeight;
    clearColor = clear;
    commands.clear();
}

}  // namespace bw
