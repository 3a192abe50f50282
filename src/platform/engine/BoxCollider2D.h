#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

// An axis-aligned box trigger around its object. Overlaps between enabled
// colliders are tested every fixed step and reported to both objects as trigger
// enter and exit; exit is also reported when a collider is disabled or destroyed.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    // Tags of the colliders this object's trigger listeners care about; empty
    // for all. Overlaps that no listener on either side cares about are
    // neither kept nor reported, so a range that only looks for monsters costs
    // nothing for the bricks it covers.
    std::vector<std::string> heardTags;

    // The box in world space (scaled by the object's scale, rotation ignored).
    Rect WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(FieldList& out) const override;

    bool registered = false;  // kept by the physics system
};

}  // namespace bw
