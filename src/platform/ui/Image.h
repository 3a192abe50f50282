#pragma once

#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace bw {

// A picture filling its rectangle; without a sprite, a flat colour box.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillOrigin { Left, Right, Bottom, Top };

    SpritePtr sprite;
    Type type = Type::Simple;
    // Filled: the part of the picture shown (0..1), from fillOrigin.
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    // Loads the sprite at a resource path; a missing one logs once and clears it.
    void SetSprite(std::string_view path);
    // Sizes the rectangle to the sprite's art pixels.
    void SetNativeSize();

    void Render(DrawList& list, const UiNodeState& state) const override;
    void ShowFrame(const SpritePtr& frame) override { sprite = frame; }
    void Inspect(FieldList& out) const override;
};

}  // namespace bw
