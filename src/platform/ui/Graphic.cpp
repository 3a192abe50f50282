/*
 * Supplies the geometry, hit test and draw placement that UI graphics share, read from the
 * RectTransform. Raycast tests the point in local space, so it follows the element's rotation and
 * scale. Place fills a draw command, taking fade, motion scale and clip from the traversal state.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace bw {

RectTransform* Graphic::rectTransform() const { return gameObject().transformAs<RectTransform>(); }

Rect Graphic::ScreenRect() const {
    if (RectTransform* rt = rectTransform()) return rt->WorldRect();
    // Without a RectTransform the area is an empty rectangle at the position, and Raycast misses.
    Vec3 p = transform().position();
    return {p.x, p.y, 0, 0};
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vec3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return rt->rect().Contains(local.xy());
}

Color Graphic::FinalColor(const UiNodeState& state) const {
    // Alphas multiply: 0.8 with tint 0.5 and group alpha 0.5 gives 0.2.
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * state.alpha};
}

void Graphic::Place(DrawList& list, DrawCommand& command, const UiNodeState& state) const {
    RectTransform* rt = rectTransform();
    if (rt) {
        // Axis-aligned size about the centre, then the rotation, so a spinning
        // element keeps its size.
        Rect r = rt->rect();
        Vec3 scale = rt->lossyScale();
        Vec3 c = rt->WorldCenter();
        // The size stays positive and the sign becomes a flip: width 200 at scale -0.5 is 100
        // wide, mirrored.
        float w = r.width * std::fabs(scale.x), h = r.height * std::fabs(scale.y);
        command.dst = list.FromScreen({c.x - w / 2, c.y - h / 2, w, h});
        command.rotation = -rt->rotation();
        command.flipX = scale.x < 0;
        command.flipY = scale.y < 0;
    }
    command.color = FinalColor(state);
    command.motionScale = state.motionScale;
    command.clipped = state.clipped;
    if (state.clipped) command.clip = list.FromScreen(state.clip);
}

void Graphic::Inspect(FieldList& out) const {
    out.Field("color", color);
    out.Field("raycastTarget", raycastTarget);
    out.Field("screenRect", ScreenRect());
}

}  // namespace bw
