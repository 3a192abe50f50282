#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/TextAnchor.h"

namespace bw {

class GameObject;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class Scrollbar;
class ScrollRect;
class InputField;

// Builds the usual widget trees with the child names screens look for. Sizes
// and positions are canvas units; `anchor` is both the anchor and the pivot
// (0..1 in the parent), `position` the anchored position. Every builder works
// under any UI parent, in templates too.
class UiFactory {
public:
    static GameObject& Element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
    // Fills the parent.
    static GameObject& Stretched(GameObject& parent, std::string name);
    // `sprite` empty: a flat colour box.
    static Image& Picture(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                          Vec2 position, Vec2 size, Color color = Color::White());
    static Text& Label(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 anchor,
                       Vec2 position, Vec2 size, TextAnchor alignment = TextAnchor::MiddleCenter,
                       Color color = {0.25f, 0.16f, 0.08f, 1});
    // A picture button with a centred child label "Text".
    static Button& MakeButton(GameObject& parent, std::string name, std::string caption,
                              std::string_view sprite, Vec2 anchor, Vec2 position, Vec2 size);
    // Children "Background" (box), "Background/Checkmark" and "Label".
    static Toggle& MakeToggle(GameObject& parent, std::string name, std::string caption, Vec2 anchor,
                              Vec2 position, Vec2 size, bool on);
    // Children "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider& MakeSlider(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
    // Children "Sliding Area/Handle".
    static Scrollbar& MakeScrollbar(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                                    Vec2 size, bool horizontal);
    // Children "Viewport" (masked) and "Viewport/Content" (grows with a
    // horizontal or vertical layout group).
    static ScrollRect& MakeScrollView(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                                      Vec2 size, bool horizontal, float spacing);
    // Children "Text" and "Placeholder".
    static InputField& MakeInputField(GameObject& parent, std::string name, std::string placeholder,
                                      Vec2 anchor, Vec2 position, Vec2 size);

    static RectTransform& Rect(GameObject& o);
};

}  // namespace bw
