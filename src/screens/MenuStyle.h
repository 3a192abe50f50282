#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace bw {

class Button;
class GameObject;
class Text;

// Answers "how does a menu screen look?": the colours and the few building
// blocks the menu templates share, so every menu screen reads as one game.
// Sizes are canvas units of the 1080 x 1920 reference screen.
struct MenuStyle {
    static constexpr Color kInk{0.33f, 0.18f, 0.06f, 1};       // text on cream
    static constexpr Color kLight{1, 0.98f, 0.92f, 1};         // text on colour
    static constexpr Color kShade{0.05f, 0.04f, 0.1f, 0.62f};  // behind a pop
    static constexpr Color kGold{1, 0.85f, 0.3f, 1};
    static constexpr const char* kPanel = "Art/UI/Common/Panel";
    static constexpr const char* kButton = "Art/UI/Common/Button";
    static constexpr const char* kGreenButton = "Art/UI/Menu/PlayBtn";
    static constexpr const char* kCloseButton = "Art/UI/Menu/CloseBtn";
    static constexpr const char* kRibbon = "Art/UI/Menu/Logo";

    // A pop on `root` (which fills its layer): the dimmed "Mask", the cream
    // "Panel" of `panelSize` and a title ribbon "Title" across its top, with the
    // opening motion. The pop's controls go on `root` itself, so they are found by
    // the names the rules give them; positions are from the screen's middle.
    static GameObject& PopFrame(GameObject& root, std::string title, Vec2 panelSize,
                                Vec2 panelCentre = {0, 0});
    // The round close button "Close" at a panel's top-right corner.
    static Button& CloseButton(GameObject& root, Vec2 panelSize, Vec2 panelCentre = {0, 0});
    // A button with a caption at `position` from `anchor` of `parent` (also its pivot).
    static Button& CaptionButton(GameObject& parent, std::string name, std::string caption,
                                 std::string_view sprite, Vec2 position, Vec2 size,
                                 Vec2 anchor = {0.5f, 0.5f});
    static Text& Label(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position,
                       Vec2 size, Color color = kInk);
    // Light text with a darker outline-like shadow, for text over pictures.
    static Text& ShadowLabel(GameObject& parent, std::string name, std::string text, int fontSize,
                             Vec2 anchor, Vec2 position, Vec2 size);
};

}  // namespace bw
