#include "screens/MenuStyle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/ScreenKit.h"

namespace bw {

namespace {
constexpr Vec2 kMiddle{0.5f, 0.5f};
}  // namespace

GameObject& MenuStyle::PopFrame(GameObject& root, std::string title, Vec2 panelSize, Vec2 panelCentre) {
    UiFactory::Rect(root).Stretch();
    root.AddComponent<CanvasGroup>();
    // Three screens wide and tall: still covering while the pop grows in.
    Image& mask = UiFactory::Picture(root, "Mask", "", kMiddle, {0, 0}, {3240, 5760}, kShade);
    (void)mask;
    Image& panel = UiFactory::Picture(root, "Panel", kPanel, kMiddle, panelCentre, panelSize);
    UiFactory::Picture(panel.gameObject(), "Ribbon", kRibbon, {0.5f, 1}, {0, 70}, {720, 190}).raycastTarget =
        false;
    Text& caption =
        ShadowLabel(panel.gameObject(), "Title", std::move(title), 64, {0.5f, 1}, {0, 44}, {640, 110});
    (void)caption;
    root.AddComponent<PopMotion>();
    return panel.gameObject();
}

Button& MenuStyle::CloseButton(GameObject& root, Vec2 panelSize, Vec2 panelCentre) {
    Vec2 corner = panelCentre + Vec2{panelSize.x / 2 - 30, panelSize.y / 2 - 30};
    Image& image = UiFactory::Picture(root, "Close", kCloseButton, kMiddle, corner, {120, 120});
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    return button;
}

Button& MenuStyle::CaptionButton(GameObject& parent, std::string name, std::string caption,
                                 std::string_view sprite, Vec2 position, Vec2 size, Vec2 anchor) {
    Button& button =
        UiFactory::MakeButton(parent, std::move(name), std::move(caption), sprite, anchor, position, size);
    if (Text* label = button.gameObject().FindChild("Text")->GetComponent<Text>()) {
        label->fontSize = static_cast<int>(size.y * 0.36f);
        label->color = sprite == kGreenButton ? kLight : kInk;
    }
    return button;
}

Text& MenuStyle::Label(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position,
                       Vec2 size, Color color) {
    return UiFactory::Label(parent, std::move(name), std::move(text), fontSize, kMiddle, position, size,
                            TextAnchor::MiddleCenter, color);
}

Text& MenuStyle::ShadowLabel(GameObject& parent, std::string name, std::string text, int fontSize,
                             Vec2 anchor, Vec2 position, Vec2 size) {
    Text& shadow = UiFactory::Label(parent, name + "Shadow", text, fontSize, anchor, position + Vec2{3, -4},
                                    size, TextAnchor::MiddleCenter, {0.2f, 0.08f, 0.02f, 0.75f});
    shadow.bold = true;
    Text& label = UiFactory::Label(parent, std::move(name), std::move(text), fontSize, anchor, position, size,
                                   TextAnchor::MiddleCenter, kLight);
    label.bold = true;
    return label;
}

}  // namespace bw
