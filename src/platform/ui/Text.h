#pragma once

#include <string>

#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"

namespace bw {

// A text label in the game's Chinese font, laid out in its rectangle.
// "\r\n" or "\n" breaks a line. Drawn at the output's pixel size, so it stays
// sharp at any canvas scale. By default it does not catch the pointer (a label
// on a button leaves the click to the button).
class Text : public Graphic {
public:
    enum class Overflow { Wrap, Overflow };

    std::string text;   // UTF-8
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    Overflow horizontalOverflow = Overflow::Wrap;
    bool bold = false;
    float lineSpacing = 1;

    Text();

    void Render(DrawList& list, const UiNodeState& state) const override;
    void Inspect(FieldList& out) const override;
};

}  // namespace bw
