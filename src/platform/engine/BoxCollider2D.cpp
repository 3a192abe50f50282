/*
 * Computes a box collider's world rectangle from its transform on request, and joins or leaves the
 * engine's physics system as the component is enabled and disabled.
 */
#include "platform/engine/BoxCollider2D.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"

namespace bw {

Rect BoxCollider2D::WorldBounds() const {
    Vec3 scale = transform().lossyScale();
    // Without an offset the centre is the object's own position, which the transform keeps.
    Vec3 center = offset == Vec2{} ? transform().position() : transform().TransformPoint(Vec3(offset));
    // The absolute value keeps a mirrored object's box positive: size 2 at scale -1.5 is 3 wide,
    // and around centre 10 it starts at 8.5.
    float w = size.x * std::fabs(scale.x);
    float h = size.y * std::fabs(scale.y);
    return {center.x - w / 2, center.y - h / 2, w, h};
}

void BoxCollider2D::OnEnable() { gameObject().world().engine().physics().Register(*this); }
void BoxCollider2D::OnDisable() { gameObject().world().engine().physics().Unregister(*this); }

void BoxCollider2D::Inspect(FieldList& out) const {
    out.Field("size", size);
    out.Field("offset", offset);
    if (!heardTags.empty()) out.Field("heardTags", nlohmann::ordered_json(heardTags));
}

}  // namespace bw
