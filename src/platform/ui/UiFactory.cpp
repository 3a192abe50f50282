/*
 * Assembles ready-made widgets: a root object first, then its child pictures and labels, then the
 * control component with its references pointed at those children. The Make functions share a few
 * small helpers that create and place objects through the parent's world, and no state is kept
 * between calls. The nesting matters as well as the names, because Slider and Scrollbar rewrite
 * the anchors of their fill and handle and measure the pointer against the parent of those parts.
 */
#include "platform/ui/UiFactory.h"

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace bw {

// The result is dereferenced unchecked, so the object must have been created with a RectTransform,
// as Element and Stretched do.
RectTransform& UiFactory::Rect(GameObject& o) { return *o.transformAs<RectTransform>(); }

GameObject& UiFactory::Element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.world().Create<RectTransform>(std::move(name), &parent);
    // With one point for both roles, {0, 0.5f} puts the child's left middle on the parent's left
    // middle before the position offset is added.
    Rect(o).Place(anchor, anchor, position, size);
    return o;
}

GameObject& UiFactory::Stretched(GameObject& parent, std::string name) {
    GameObject& o = parent.world().Create<RectTransform>(std::move(name), &parent);
    Rect(o).Stretch();
    return o;
}

Image& UiFactory::Picture(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                          Vec2 position, Vec2 size, Color color) {
    GameObject& o = Element(parent, std::move(name), anchor, position, size);
    Image& image = o.AddComponent<Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    image.color = color;
    return image;
}

Text& UiFactory::Label(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 anchor,
                       Vec2 position, Vec2 size, TextAnchor alignment, Color color) {
    GameObject& o = Element(parent, std::move(name), anchor, position, size);
    Text& label = o.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

Button& UiFactory::MakeButton(GameObject& parent, std::string name, std::string caption,
                              std::string_view sprite, Vec2 anchor, Vec2 position, Vec2 size) {
    Image& image = Picture(parent, std::move(name), sprite, anchor, position, size);
    GameObject& o = image.gameObject();
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = &image;
    // The caption size follows the button's height and is cut to a whole number: a height of 60
    // gives 25.2, so 25.
    Text& label = Label(o, "Text", std::move(caption), static_cast<int>(size.y * 0.42f), {0.5f, 0.5f}, {0, 4},
                        size, TextAnchor::MiddleCenter, {0.35f, 0.17f, 0.02f, 1});
    // Replaces the fixed size just given, so the caption goes on filling the button if that is
    // resized.
    UiFactory::Rect(label.gameObject()).Stretch();
    label.bold = true;
    return button;
}

Toggle& UiFactory::MakeToggle(GameObject& parent, std::string name, std::string caption, Vec2 anchor,
                              Vec2 position, Vec2 size, bool on) {
    GameObject& o = Element(parent, std::move(name), anchor, position, size);
    // The whole row catches the pointer, not only the box.
    Image& hit = o.AddComponent<Image>();
    hit.color = Color::Clear();
    Image& box = Picture(o, "Background", "Art/UI/Common/Box", {0, 0.5f}, {0, 0}, {size.y, size.y});
    Image& check =
        Picture(box.gameObject(), "Checkmark", "Art/UI/Common/Check", {0.5f, 0.5f}, {0, 0}, {size.y, size.y});
    // The label takes what the square box leaves, less a gap of 16: in a row of 300 by 50 it
    // starts at 66 and is 234 wide.
    Text& label = Label(o, "Label", std::move(caption), static_cast<int>(size.y * 0.6f), {0, 0.5f},
                        {size.y + 16, 0}, {size.x - size.y - 16, size.y}, TextAnchor::MiddleLeft);
    (void)label;
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    // Has to come after the graphic is assigned, since this call is what hides the check mark of a
    // toggle that starts off.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

Slider& UiFactory::MakeSlider(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = Element(parent, std::move(name), anchor, position, size);
    Image& back = o.AddComponent<Image>();
    back.color = {0.55f, 0.38f, 0.2f, 1};
    GameObject& fillArea = Stretched(o, "Fill Area");
    Image& fill = Picture(fillArea, "Fill", "", {0, 0}, {0, 0}, {0, 0}, {0.3f, 0.78f, 0.36f, 1});
    // The fill starts with no width at the left edge. The slider later moves its anchors, and the
    // zero size delta keeps the picture exactly between them.
    Rect(fill.gameObject()).SetAnchors({0, 0}, {0, 1});
    Rect(fill.gameObject()).SetSizeDelta({0, 0});
    GameObject& slideArea = Stretched(o, "Handle Slide Area");
    Image& handle = Picture(slideArea, "Handle", "Art/UI/Common/Knob", {0, 0.5f}, {0, 0}, {size.y * 1.6f, 0});
    // Picture set the pivot to the left edge; a central one keeps the handle's middle on the
    // value's position.
    Rect(handle.gameObject()).SetPivot({0.5f, 0.5f});
    // The slider stretches the handle's anchors over the full height of the area, so this height
    // is added to it while the width stands alone. For a slider 40 high that gives 64 wide and 40
    // + 24 = 64 high, a square knob.
    Rect(handle.gameObject()).SetSizeDelta({size.y * 1.6f, size.y * 0.6f});
    Slider& slider = o.AddComponent<Slider>();
    slider.targetGraphic = &handle;
    slider.fillRect = &Rect(fill.gameObject());
    slider.handleRect = &Rect(handle.gameObject());
    return slider;
}

Scrollbar& UiFactory::MakeScrollbar(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                                    Vec2 size, bool horizontal) {
    GameObject& o = Element(parent, std::move(name), anchor, position, size);
    Image& track = o.AddComponent<Image>();
    track.color = {0.4f, 0.28f, 0.15f, 0.6f};
    GameObject& area = Stretched(o, "Sliding Area");
    Image& handle = Picture(area, "Handle", "", {0, 0}, {0, 0}, {0, 0}, {1, 0.85f, 0.4f, 1});
    // With no margins of its own the handle covers just the span between its anchors, which the
    // scrollbar sets from value and size.
    Rect(handle.gameObject()).Stretch();
    Scrollbar& bar = o.AddComponent<Scrollbar>();
    // A vertical bar counts from the bottom because a scroll view's normalised position is 0
    // there, so the two agree without flipping.
    bar.direction = horizontal ? Scrollbar::Direction::LeftToRight : Scrollbar::Direction::BottomToTop;
    bar.targetGraphic = &handle;
    bar.handleRect = &Rect(handle.gameObject());
    return bar;
}

ScrollRect& UiFactory::MakeScrollView(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                                      Vec2 size, bool horizontal, float spacing) {
    GameObject& o = Element(parent, std::move(name), anchor, position, size);
    Image& back = o.AddComponent<Image>();
    back.color = {0.98f, 0.93f, 0.82f, 1};
    GameObject& viewport = Stretched(o, "Viewport");
    viewport.AddComponent<RectMask2D>();
    GameObject& content = parent.world().Create<RectTransform>("Content", &viewport);
    RectTransform& rc = Rect(content);
    if (horizontal) {
        // The content spans the viewport's height and is pinned to its left edge. With the pivot
        // on that edge too, it grows to the right as children are added.
        rc.SetAnchors({0, 0}, {0, 1});
        rc.SetPivot({0, 0.5f});
        rc.SetSizeDelta({0, 0});
        auto& group = content.AddComponent<HorizontalLayoutGroup>();
        group.spacing = spacing;
        group.childAlignment = TextAnchor::MiddleLeft;
        // Only the two ends along the scroll direction are padded.
        group.padding = {spacing, spacing, 0, 0};
        // Only the width is fitted to the children; the height comes from the anchors.
        content.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    } else {
        // The same scheme turned round: full width, pinned at the top, growing downwards, so added
        // rows do not shift the earlier ones.
        rc.SetAnchors({0, 1}, {1, 1});
        rc.SetPivot({0.5f, 1});
        rc.SetSizeDelta({0, 0});
        auto& group = content.AddComponent<VerticalLayoutGroup>();
        group.spacing = spacing;
        group.childAlignment = TextAnchor::UpperCenter;
        group.padding = {0, 0, spacing, spacing};
        content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    // Puts the pivot on the anchored edge, so the view opens at its left or top end.
    rc.SetAnchoredPosition({0, 0});
    ScrollRect& scroll = o.AddComponent<ScrollRect>();
    // The viewport is the masked child, so the scroll limits are measured against the same
    // rectangle that clips the content.
    scroll.viewport = &Rect(viewport);
    scroll.content = &rc;
    scroll.horizontal = horizontal;
    // Exactly one axis scrolls, the one along which the content is fitted.
    scroll.vertical = !horizontal;
    return scroll;
}

InputField& UiFactory::MakeInputField(GameObject& parent, std::string name, std::string placeholder,
                                      Vec2 anchor, Vec2 position, Vec2 size) {
    Image& back = Picture(parent, std::move(name), "", anchor, position, size, {1, 0.98f, 0.93f, 1});
    GameObject& o = back.gameObject();
    // Both labels share this size, cut to a whole number: a height of 50 gives 22.
    int fontSize = static_cast<int>(size.y * 0.45f);
    // Centred and 48 narrower than the field, which leaves a margin of 24 on each side.
    Text& text =
        Label(o, "Text", "", fontSize, {0.5f, 0.5f}, {0, 0}, {size.x - 48, size.y}, TextAnchor::MiddleLeft);
    // Has the same rectangle, size and alignment as the text, so typed characters appear where the
    // hint stood.
    Text& hint = Label(o, "Placeholder", std::move(placeholder), fontSize, {0.5f, 0.5f}, {0, 0},
                       {size.x - 48, size.y}, TextAnchor::MiddleLeft, {0.55f, 0.5f, 0.45f, 1});
    InputField& field = o.AddComponent<InputField>();
    field.targetGraphic = &back;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

}  // namespace bw
