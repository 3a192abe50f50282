#include "platform/render/DrawList.h"

namespace bw {

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
    return kind == o.kind && sprite == o.sprite && SameRect(dst, o.dst) && rotation == o.rotation &&
           color == o.color && flipX == o.flipX && flipY == o.flipY && clipped == o.clipped &&
           (!clipped || SameRect(clip, o.clip)) && text == o.text && fontPixels == o.fontPixels &&
           alignment == o.alignment && wrap == o.wrap && bold == o.bold && lineSpacing == o.lineSpacing;
}

void DrawList::Reset(int outputWidth, int outputHeight, Color clear) {
    width = outputWidth;
    height = outputHeight;
    clearColor = clear;
    commands.clear();
}

}  // namespace bw
