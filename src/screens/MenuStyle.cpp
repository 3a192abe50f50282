/*
 * Adapts the screen kit to the menus: the calls pass on to ScreenKit or UiFactory and add what
 * menus want on top, such as a taller card, a fixed text colour or a language binding. Captions
 * stay Caption objects until a label exists, because the binding needs both the text's id and the
 * finished label.
 */
#include "screens/MenuStyle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace bw {

namespace {
constexpr Vec2 kMiddle{0.5f, 0.5f};
}  // namespace

PopFrame MenuStyle::Pop(GameObject& root, Caption title, PopSize size, bool closable, float height) {
    PopFrame frame = ScreenKit::BuildPop(root, std::move(title), size, closable);
    // Zero, the default, keeps the kit's card as built.
    if (height <= 0) return frame;
    // A taller card: the ribbon and the close button move with its top edge.
    const Vec2 card{ScreenKit::PanelSize(size).x, height};
    UiFactory::Rect(frame.panel.gameObject()).SetSizeDelta(card);
    // The card grows equally up and down from its middle, so its top edge rises by half the
    // difference. If the kit's card were 1100 tall, a height of 1500 would lift the title and
    // close button by 200.
    const float lift = (height - ScreenKit::PanelSize(size).y) / 2;
    // "Close" exists only on a closable pop, so a part that is not found is passed over.
    for (const char* child : {"Title", "Close"})
        if (GameObject* part = root.FindChild(child)) {
            RectTransform& rect = UiFactory::Rect(*part);
            rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2{0, lift});
        }
    return frame;
}

Button& MenuStyle::CaptionButton(GameObject& parent, std::string name, Caption caption,
                                 ButtonColour colour, Vec2 position, Vec2 size, Vec2 anchor) {
    // The anchor comes last here, so that it can have a default, but before the position in the
    // kit's call. All three are Vec2, so a mix-up would still compile.
    return ScreenKit::MakeButton(parent, std::move(name), std::move(caption), colour, anchor, position, size);
}

Button& MenuStyle::PictureButton(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                                 Vec2 position, Vec2 size) {
    Image& image = UiFactory::Picture(parent, std::move(name), sprite, anchor, position, size);
    Button& button = image.gameObject().AddComponent<Button>();
    // The button's pressed tint acts on this picture.
    button.targetGraphic = &image;
    ScreenKit::FingerSized(image.gameObject());
    return button;
}

Text& MenuStyle::Label(GameObject& parent, std::string name, Caption text, int fontSize, Vec2 position,
                       Vec2 size, Color color) {
    Text& label = UiFactory::Label(parent, std::move(name), text.text(), fontSize, kMiddle, position, size,
                                   TextAnchor::MiddleCenter, color);
    // The label already shows the text; this makes a named one follow later language changes. It
    // is why the caption is read above and not moved away.
    text.BindTo(&label);
    return label;
}

Text& MenuStyle::ShadowLabel(GameObject& parent, std::string name, Caption text, int fontSize,
                             Vec2 anchor, Vec2 position, Vec2 size) {
    Text& label = ScreenKit::ShadowedLabel(parent, std::move(name), std::move(text), fontSize, anchor,
                                           position, size, kLight);
    label.bold = true;
    return label;
}

}  // namespace bw
