/*
 * Centres a mask's rectangle on its object's position plus the offset, and lists both settings for
 * inspection.
 */
#include "platform/render/SpriteMask.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/Transform.h"

namespace bw {

Rect SpriteMask::WorldRect() const {
    Vec2 centre = transform().position().xy() + offset;
    // Centre (3, 2) with size (4, 2) gives corner (1, 1).
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void SpriteMask::Inspect(FieldList& out) const {
    out.Field("size", size);
    out.Field("offset", offset);
}

}  // namespace bw
