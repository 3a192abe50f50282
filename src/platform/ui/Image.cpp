/*
 * Draws a sprite, or a plain colour box without one, by adding at most one DrawCommand per Render.
 * Place supplies the rectangle and clip, the rectangle is then shrunk to the art's proportions if
 * asked, and a partial fill becomes a smaller clip. Each step reads the result of the one before,
 * so their order matters.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/engine/FieldList.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void Image::SetSprite(std::string_view path) { sprite = Sprite::Load(path); }

void Image::SetNativeSize() {
    if (sprite && rectTransform()) rectTransform()->SetSizeDelta(sprite->pixelSize());
}

void Image::Render(DrawList& list, const UiNodeState& state) const {
    DrawCommand command;
    command.kind = sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Fill;
    command.sprite = sprite;
    Place(list, command, state);
    if (command.color.a <= 0 || command.dst.width <= 0 || command.dst.height <= 0) return;
    Rect& d = command.dst;
    // Art of 200 x 100 in a 300 x 300 box scales by min(1.5, 3) = 1.5 to 300 x 150, with 75 free
    // above and below. d refers to command.dst, so the fill below measures the fitted picture, not
    // the box.
    if (preserveAspect && sprite) {
        Vec2 art = sprite->pixelSize();
        float scale = std::min(d.width / art.x, d.height / art.y);
        float w = art.x * scale, h = art.y * scale;
        d = {d.x + (d.width - w) / 2, d.y + (d.height - h) / 2, w, h};
    }
    if (type == Type::Filled) {
        // Shown as a clip of the full picture, so the art is not squeezed.
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        Rect part = d;
        switch (fillOrigin) {
            case FillOrigin::Left:
                part.width *= f;
                break;
            // With width 200 and f = 0.25, x moves by 150 and the last 50 stay visible.
            case FillOrigin::Right:
                part.x += part.width * (1 - f);
                part.width *= f;
                break;
            case FillOrigin::Top:
                part.height *= f;
                break;
            case FillOrigin::Bottom:
                part.y += part.height * (1 - f);
                part.height *= f;
                break;
        }
        // Intersects with the clip already set; replacing it would let the fill show outside an
        // enclosing mask. Without overlap the size becomes 0, not negative.
        if (command.clipped) {
            float x0 = std::max(part.x, command.clip.x), y0 = std::max(part.y, command.clip.y);
            float x1 = std::min(part.x + part.width, command.clip.x + command.clip.width);
            float y1 = std::min(part.y + part.height, command.clip.y + command.clip.height);
            part = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        command.clipped = true;
        command.clip = part;
    }
    list.commands.push_back(std::move(command));
}

void Image::Inspect(FieldList& out) const {
    Graphic::Inspect(out);
    out.Field("sprite", sprite ? nlohmann::ordered_json(sprite->path()) : nlohmann::ordered_json());
    if (type == Type::Filled) out.Field("fillAmount", fillAmount);
}

}  // namespace bw
