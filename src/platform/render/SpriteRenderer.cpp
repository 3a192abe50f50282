/*
 * Loads the sprite to draw, computes its world box from art size and object scale, and reports its
 * fields.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/Transform.h"

namespace bw {

void SpriteRenderer::SetSprite(std::string_view path) { sprite = Sprite::Load(path); }

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    Vec3 scale = transform().lossyScale();
    Vec2 size = sprite->worldSize();
    // A negative scale mirrors but must not give a negative size: 200 pixels at scale -1.5 are 3
    // units wide.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    Vec3 c = transform().position();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void SpriteRenderer::Inspect(FieldList& out) const {
    out.Field("sprite", sprite ? nlohmann::ordered_json(sprite->path()) : nlohmann::ordered_json());
    out.Field("color", color);
    out.Field("sortingOrder", sortingOrder);
}

}  // namespace bw
