#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

// Clips the drawing of every sprite on its object and below it to a rectangle
// of world space: `size` world units, centred `offset` from the object. Masks
// nest (a sprite under two shows only where both allow). Drawing only: hit
// tests and triggers ignore it.
class SpriteMask : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;

    // The rectangle in world space (lower-left corner), from the object's position.
    Rect WorldRect() const;
    void Inspect(FieldList& out) const override;
};

}  // namespace bw
