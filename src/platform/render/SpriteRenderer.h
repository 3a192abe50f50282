#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/AnimatedLook.h"
#include "platform/render/Sprite.h"

namespace bw {

// Draws a sprite in the world, centred on its object, sized by the sprite
// (100 art pixels per world unit) times the object's scale. Higher sorting
// orders draw later (on top); equal orders draw in scene order.
class SpriteRenderer : public Component, public AnimatedLook {
public:
    SpritePtr sprite;              // null draws nothing
    Color color = Color::White();  // multiplies the picture, alpha included
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // Loads the sprite at a resource path; a missing one logs once and clears it.
    void SetSprite(std::string_view path);
    // The drawn box in world space (rotation ignored); empty without a sprite.
    Rect WorldBounds() const;

    void ShowFrame(const SpritePtr& frame) override { sprite = frame; }
    void Tint(Color c) override { color = c; }

    void Inspect(FieldList& out) const override;
};

}  // namespace bw
