/*
 * Assembles pops, buttons, labels and icons from the kit's pictures and gives them a common press
 * behaviour. BuildPop lays down the shade, card, ribbon and optional close button, and the screen
 * adds its own controls to the same root afterwards. The button makers share one pattern: picture,
 * Button component, PressLook, then a caption or icon raised onto the face. Captions go through
 * ShadowedLabel, whose shadow is kept in step by LabelShadow in every LateUpdate. Child order
 * matters throughout, since earlier siblings are drawn beneath later ones.
 */
#include "screens/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace bw {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
// A flat fill, not a picture: the shade reaches far past the screen, and a
// picture that size would be rasterised at thousands of pixels a side.
constexpr Color kShade{20 / 255.0f, 12 / 255.0f, 30 / 255.0f, 0.62f};
// Far enough past the screen that the shade still covers it while the pop is
// scaled down for its opening.
constexpr float kShadeOverhang = 1600;

std::string Art(std::string_view name) { return std::string(ScreenKit::kArt) + std::string(name); }

const char* ColourName(ButtonColour colour) {
    switch (colour) {
        case ButtonColour::Yellow:
            return "Yellow";
        case ButtonColour::Green:
            return "Green";
        case ButtonColour::Blue:
            return "Blue";
        case ButtonColour::Red:
            return "Red";
        case ButtonColour::Grey:
            return "Grey";
    }
    // Reached only by a value outside the listed colours; the result is still the name of an
    // existing picture set.
    return "Yellow";
}

}  // namespace

Vec2 ScreenKit::PanelSize(PopSize size) { return size == PopSize::Tall ? Vec2{920, 1180} : Vec2{920, 820}; }

std::string ScreenKit::IconSprite(KitIcon icon) {
    switch (icon) {
        case KitIcon::Coin:
            return Art("Coin");
        case KitIcon::Heart:
            return Art("Heart");
        case KitIcon::HeartEmpty:
            return Art("HeartEmpty");
        case KitIcon::Bolt:
            return Art("Bolt");
        case KitIcon::Star:
            return Art("Star");
        case KitIcon::StarEmpty:
            return Art("StarEmpty");
        case KitIcon::Lock:
            return Art("Lock");
    }
    // Fallback for a value outside the listed icons.
    return Art("Coin");
}

PopFrame ScreenKit::BuildPop(GameObject& root, Caption title, PopSize size, bool closable) {
    UiFactory::Rect(root).Stretch();
    root.AddComponent<CanvasGroup>();
    root.AddComponent<PopMotion>();

    // Added before the card so that it lies beneath everything else in the pop.
    GameObject& shade = UiFactory::Stretched(root, "Shade");
    // On a stretched rect the size delta is added to the parent's size, so this puts 1600 extra
    // units on each side.
    UiFactory::Rect(shade).SetSizeDelta({2 * kShadeOverhang, 2 * kShadeOverhang});
    shade.AddComponent<Image>().color = kShade;

    Vec2 panelSize = PanelSize(size);
    const char* panelArt = size == PopSize::Tall ? "PopPanel" : "PopPanelWide";
    Image& panel = UiFactory::Picture(root, "Panel", Art(panelArt), kMiddle, {0, 0}, panelSize);

    // The panel is centred, so half its height is its upper edge. A tall pop has top 590, with the
    // ribbon centred at 580 and the close button at (420, 550); a wide one has 410, 400 and (420,
    // 370).
    float top = panelSize.y / 2;
    Image& ribbon = UiFactory::Picture(root, "Title", Art("TitleRibbon"), kMiddle, {0, top - 10}, {760, 170});
    ribbon.raycastTarget = false;
    Text& titleText =
        ShadowedLabel(ribbon.gameObject(), "Text", std::move(title), 60, kMiddle, {0, 14}, {660, 110});
    titleText.bold = true;

    Button* close = nullptr;
    if (closable) close = &MakeCloseButton(root, "Close", kMiddle, {panelSize.x / 2 - 40, top - 40});
    return PopFrame{root, panel, titleText, close};
}

void ScreenKit::PressLook(Button& button, std::string_view pressedSprite, float height) {
    button.pressedSprite = Sprite::Load(pressedSprite);
    // Negative y is down: a button 150 high drops its contents by 14 units. Pass the height the
    // button is really drawn at, or the contents won't follow the picture.
    button.pressedShift = {0, -height * kPressedShift};
    // The pressed picture is darker already.
    button.pressedColor = Color::White();
}

float ScreenKit::CanvasScale() {
    GameObject* root = Engine::Current().world().Find("Canvas");
    Canvas* canvas = root ? root->GetComponent<Canvas>() : nullptr;
    // Callers must check for 0 before handing the scale to ToCanvas, which divides by it.
    return canvas ? canvas->scaleFactor() : 0;
}

// Moves the origin to the screen's middle before scaling. On a 2160 x 3840 screen at scale 2, the
// point (1620, 1920) becomes (270, 0).
Vec2 ScreenKit::ToCanvas(Vec2 screen, float scale) {
    return {(screen.x - static_cast<float>(Screen::width()) / 2) / scale,
            (screen.y - static_cast<float>(Screen::height()) / 2) / scale};
}

Rect ScreenKit::ToCanvas(const Rect& screen, float scale) {
    // Only the corner is shifted by the screen's middle; width and height are lengths and are just
    // divided.
    Vec2 corner = ToCanvas(Vec2{screen.x, screen.y}, scale);
    return {corner.x, corner.y, screen.width / scale, screen.height / scale};
}

// Reads the size delta, so the control must have its final size first; later resizing doesn't
// update the hit area. A control without a RectTransform is left alone.
void ScreenKit::FingerSized(GameObject& control) {
    auto* rect = control.transformAs<RectTransform>();
    if (!rect) return;
    const Vec2 size = rect->sizeDelta();
    if (size.x >= kFingerSize && size.y >= kFingerSize) return;
    // Only the short side grows: a 300 x 100 button gets a 300 x 126 area. A control with both
    // sides at 126 or more has already returned.
    Image& hit = UiFactory::Picture(control, "Hit", "", kMiddle, {0, 0},
                                    {std::max(size.x, kFingerSize), std::max(size.y, kFingerSize)}, Color::Clear());
    // Moved to the front of the child list so it lies behind the caption or icon.
    hit.gameObject().transform().SetAsFirstSibling();
}

Button& ScreenKit::MakeButton(GameObject& parent, std::string name, Caption caption, ButtonColour colour,
                              Vec2 anchor, Vec2 position, Vec2 size) {
    // The name is also the stem of the pressed picture, so every colour needs both, such as
    // "BtnGreen" and "BtnGreenPressed".
    std::string art = Art(std::string("Btn") + ColourName(colour));
    Image& image = UiFactory::Picture(parent, std::move(name), art, anchor, position, size);
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    PressLook(button, art + "Pressed", size.y);
    // The face is the picture without its lip: the caption centres on the face.
    float faceLift = size.y * kPressedShift / 2;
    Text& text =
        ShadowedLabel(image.gameObject(), "Text", std::move(caption), static_cast<int>(size.y * 0.36f),
                      kMiddle, {0, faceLift}, {size.x - 40, size.y});
    text.bold = true;
    FingerSized(image.gameObject());
    return button;
}

Button& ScreenKit::MakeRoundButton(GameObject& parent, std::string name, std::string_view iconSprite,
                                   ButtonColour colour, Vec2 anchor, Vec2 position, float diameter) {
    std::string art = Art(std::string("Round") + ColourName(colour));
    Image& image = UiFactory::Picture(parent, std::move(name), art, anchor, position, {diameter, diameter});
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    PressLook(button, art + "Pressed", diameter);
    float faceLift = diameter * kPressedShift / 2;
    // The icon takes 56% of the diameter, 84 units on a button of 150, and ignores raycasts so
    // that the button's own picture receives the press.
    Image& icon = UiFactory::Picture(image.gameObject(), "Icon", iconSprite, kMiddle, {0, faceLift},
                                     {diameter * 0.56f, diameter * 0.56f});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    FingerSized(image.gameObject());
    return button;
}

Button& ScreenKit::MakeCloseButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position) {
    // Already above kFingerSize, so no hit area is added here.
    constexpr float kDiameter = 130;
    Image& image =
        UiFactory::Picture(parent, std::move(name), Art("Close"), anchor, position, {kDiameter, kDiameter});
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    PressLook(button, Art("ClosePressed"), kDiameter);
    return button;
}

Image& ScreenKit::Icon(GameObject& parent, std::string name, KitIcon icon, Vec2 anchor, Vec2 position,
                       Vec2 size) {
    Image& image = UiFactory::Picture(parent, std::move(name), IconSprite(icon), anchor, position, size);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Text& ScreenKit::ShadowedLabel(GameObject& parent, std::string name, Caption text, int fontSize,
                               Vec2 anchor, Vec2 position, Vec2 size, Color color, TextAnchor alignment) {
    // The shadow is created first to be drawn behind, 4 units lower. This line must also run
    // before the name is moved into the label below.
    Text& shadow = UiFactory::Label(parent, name + "Shadow", text.text(), fontSize, anchor, position + Vec2{0, -4},
                                    size, alignment, kCaptionShadow);
    shadow.raycastTarget = false;
    Text& label = UiFactory::Label(parent, std::move(name), text.text(), fontSize, anchor, position, size,
                                   alignment, color);
    // Only the label is bound to the caption; the shadow gets later text changes by copying the
    // label.
    text.BindTo(&label);
    label.raycastTarget = false;
    // This link is what the shadow follows from now on. Position, size and colour are not copied,
    // so code that moves the label must move the shadow too.
    shadow.gameObject().AddComponent<LabelShadow>().label = &label;
    return label;
}

Image& ScreenKit::Inset(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Image& image = UiFactory::Picture(parent, std::move(name), Art("Inset"), anchor, position, size);
    image.raycastTarget = false;
    return image;
}

// Runs after the frame's Update calls, so text changed there reaches the shadow in the same frame.
void LabelShadow::LateUpdate() {
    Text* shown = label.Get();
    auto* self = GetComponent<Text>();
    if (!self) return;
    // The label is gone: clear the text so no orphaned shadow stays visible.
    if (!shown) {
        self->text.clear();
        return;
    }
    self->text = shown->text;
    self->bold = shown->bold;
    self->fontSize = shown->fontSize;
    // The shadow is a sibling, not a child, so hiding the label's object wouldn't hide it without
    // this.
    self->SetEnabled(shown->isActiveAndEnabled());
}

}  // namespace bw
