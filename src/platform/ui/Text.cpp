/*
 * Turns a label into at most one text draw command, scaling its font size from canvas units to
 * output pixels.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace bw {

Text::Text() {
    color = {0.2f, 0.2f, 0.2f, 1};
    raycastTarget = false;
}

void Text::Render(DrawList& list, const UiNodeState& state) const {
    if (text.empty() || fontSize <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    Place(list, command, state);
    if (command.color.a <= 0) return;
    // The absolute value keeps the size positive under a mirrored scale; fontSize 40 at scale 0.5
    // and textScale 1 gives 20 pixels.
    float pixelsPerUnit = rectTransform() ? std::fabs(rectTransform()->lossyScale().y) : 1.0f;
    command.text = text;
    command.fontPixels = static_cast<float>(fontSize) * pixelsPerUnit * state.textScale;
    command.alignment = alignment;
    command.wrap = horizontalOverflow == Overflow::Wrap;
    command.bold = bold;
    command.lineSpacing = lineSpacing;
    // Drops text under one pixel, such as size 40 at scale 0.02 (0.8).
    if (command.fontPixels < 1) return;
    list.commands.push_back(std::move(command));
}

void Text::Inspect(FieldList& out) const {
    out.Field("text", text);
    out.Field("fontSize", fontSize);
    Graphic::Inspect(out);
}

}  // namespace bw
