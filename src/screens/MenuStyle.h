#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "screens/ScreenKit.h"

namespace bw {

class Button;
class GameObject;
class Text;

// Answers "how does a menu screen look?": the screen kit's frame, buttons and
// icons as the menu templates use them, plus the menus' own colours. Sizes are
// canvas units of the 1080 x 1920 reference screen; positions are from the
// middle of the parent unless an anchor is given.
struct MenuStyle {
    static constexpr Color kInk = ScreenKit::kInk;  // text on the card
    static constexpr Color kLight{1, 0.98f, 0.92f, 1};
    static constexpr Color kGold{1, 0.85f, 0.3f, 1};

    // A kit pop on `root` ("Panel", "Title", and "Close" when `closable`), its
    // card `height` tall when given (else the kit's size). The pop's controls go
    // on `root` itself, found by the names the rules give them.
    static PopFrame Pop(GameObject& root, Caption title, PopSize size, bool closable, float height = 0);
    static Button& CaptionButton(GameObject& parent, std::string name, Caption caption,
                                 ButtonColour colour, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
    // A picture that is a button (a card, an arrow, a box), with a pressed tint.
    static Button& PictureButton(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                                 Vec2 position, Vec2 size);
    static Text& Label(GameObject& parent, std::string name, Caption text, int fontSize, Vec2 position,
                       Vec2 size, Color color = kInk);
    // Light text with a drop shadow, for text over pictures.
    static Text& ShadowLabel(GameObject& parent, std::string name, Caption text, int fontSize,
                             Vec2 anchor, Vec2 position, Vec2 size);
    static std::string Icon(KitIcon icon) { return ScreenKit::IconSprite(icon); }
};

}  // namespace bw
