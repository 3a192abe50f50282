/*
 * Builds the menu screens in code, namely the top bar, the main menu, both layer selection screens
 * and their slots, and registers them with the menu pops. Screens stretch over the whole window
 * and hang their parts from edges, corners or the middle, so the layout adapts to the window's
 * shape. Creation order is drawing order: backgrounds come first, overlays last. Screen components
 * find their parts by name, while the slots also receive direct references to some of theirs.
 */
#include "screens/MenuTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/FirstLevelSelectDlg.h"
#include "screens/FirstLvSlot.h"
#include "screens/Hud.h"
#include "screens/LevelSelectDlg.h"
#include "screens/LvSlot.h"
#include "screens/MenuPopTemplates.h"
#include "screens/MenuStyle.h"
#include "screens/OpenDlg.h"

namespace bw {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Color kNight{0.14f, 0.22f, 0.36f, 1};
constexpr Color kDusk{0.1f, 0.16f, 0.26f, 1};
// White with zero alpha: it makes an Image invisible without removing the component.
constexpr Color kNone{1, 1, 1, 0};

Button& PictureButton(GameObject& parent, std::string name, const std::string& sprite, Vec2 anchor,
                      Vec2 position, Vec2 size) {
    return MenuStyle::PictureButton(parent, std::move(name), sprite, anchor, position, size);
}

// A flat two-tone backdrop: night sky above, darker below, on any window shape.
void Backdrop(GameObject& root, Color top, Color bottom) {
    GameObject& sky = UiFactory::Stretched(root, "BgTop");
    // Anchors are fractions of the root, so the two halves meet at mid height whatever the
    // window's size.
    UiFactory::Rect(sky).SetAnchors({0, 0.5f}, {1, 1});
    sky.AddComponent<Image>().color = top;
    GameObject& ground = UiFactory::Stretched(root, "BgBottom");
    UiFactory::Rect(ground).SetAnchors({0, 0}, {1, 0.5f});
    ground.AddComponent<Image>().color = bottom;
}

// The main menu's landscape in three layers, so it stays whole on any window: the
// sky fills the screen, the hills span its width along the bottom, and the
// castle and clouds stand on the hills at the reference size.
void MenuLandscape(GameObject& root) {
    GameObject& sky = UiFactory::Stretched(root, "BgSky");
    sky.AddComponent<Image>().SetSprite("Art/UI/Menu/MenuSky");
    GameObject& hills = UiFactory::Stretched(root, "BgHills");
    // The anchors span the full width at the bottom edge. A size delta of 0 then means exactly as
    // wide as the root, while 840 is a fixed height, and the bottom pivot makes that height grow
    // upwards from the edge.
    UiFactory::Rect(hills).SetAnchors({0, 0}, {1, 0});
    UiFactory::Rect(hills).SetPivot({0.5f, 0});
    UiFactory::Rect(hills).SetSizeDelta({0, 840});
    UiFactory::Rect(hills).SetAnchoredPosition({0, 0});
    hills.AddComponent<Image>().SetSprite("Art/UI/Menu/MenuHills");
    UiFactory::Picture(root, "BgDecor", "Art/UI/Menu/MenuDecor", kBottom, {0, 0}, {1080, 1920})
        .raycastTarget = false;
    // These two layers were made without the picture helper, so their raycasts are switched off
    // here. The lookups are not checked because both children were created just above; renaming
    // one there means renaming it here.
    for (const char* layer : {"BgSky", "BgHills"})
        root.FindChild(layer)->GetComponent<Image>()->raycastTarget = false;
}

// ---------------------------------------------------------------- top bar

void BuildHud(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    root.AddComponent<Hud>();
    // The stamina parts are children of one group pinned to the top left corner, so they move
    // together and keep their spacing.
    GameObject& str = UiFactory::Element(root, "Str", kTopLeft, {40, -40}, {420, 110});
    Button& strBtn = PictureButton(str, "StrBtn", "Art/UI/Menu/Pill", {0, 0.5f}, {40, 0}, {320, 92});
    UiFactory::Picture(str, "Icon", MenuStyle::Icon(KitIcon::Bolt), {0, 0.5f}, {0, 0}, {110, 110})
        .raycastTarget = false;
    UiFactory::Label(strBtn.gameObject(), "StrNum", "5", 56, kMiddle, {20, 2}, {200, 90},
                     TextAnchor::MiddleCenter, MenuStyle::kLight)
        .bold = true;
    PictureButton(str, "StrAddBtn", "Art/UI/Menu/Plus", {0, 0.5f}, {330, 0}, {92, 92});
    Image& info = UiFactory::Picture(str, "StrTimeInfo", "", kTopLeft, {20, -120}, {420, 86},
                                     {0.1f, 0.12f, 0.22f, 0.88f});
    // The panel hangs below the pill over whatever the screen shows there, so it takes no clicks,
    // and it starts hidden.
    info.raycastTarget = false;
    UiFactory::Label(info.gameObject(), "Time", "", 38, kMiddle, {0, 0}, {400, 80}, TextAnchor::MiddleCenter,
                     MenuStyle::kGold);
    info.gameObject().SetActive(false);

    // Set 170 in from the right, which leaves the corner itself to the "Set" button anchored at
    // the same point.
    GameObject& gold = UiFactory::Element(root, "Gold", kTopRight, {-170, -40}, {360, 110});
    UiFactory::Picture(gold, "Pill", "Art/UI/Menu/Pill", {1, 0.5f}, {0, 0}, {310, 92}).raycastTarget = false;
    UiFactory::Picture(gold, "Icon", MenuStyle::Icon(KitIcon::Coin), {0, 0.5f}, {0, 0}, {110, 110})
        .raycastTarget = false;
    UiFactory::Label(gold, "GoldNum", "0", 52, {1, 0.5f}, {-20, 2}, {230, 90}, TextAnchor::MiddleCenter,
                     MenuStyle::kLight)
        .bold = true;
    PictureButton(root, "Set", "Art/UI/Menu/Gear", kTopRight, {-36, -44}, {108, 108});
}

// ---------------------------------------------------------------- main menu

void RoundMenuButton(GameObject& root, const char* name, const char* icon, TextId caption, float x) {
    // The caption is a child of the button, anchored to its lower edge, so it sits under the
    // picture and moves with it. With buttons 320 apart, captions 260 wide keep a gap of 60; a
    // wider caption box would soon touch its neighbour.
    Button& button = PictureButton(root, name, icon, kBottom, {x, 170}, {180, 180});
    MenuStyle::ShadowLabel(button.gameObject(), "Caption", caption, 46, {0.5f, 0}, {0, -60}, {260, 70});
}

void BuildOpenDlg(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    root.AddComponent<OpenDlg>();
    // The landscape must be added before the other children, or it would be drawn over the logo
    // and the buttons.
    MenuLandscape(root);
    // The title hangs from the top, the buttons stand on the bottom.
    UiFactory::Picture(root, "Logo", "Art/UI/Menu/Logo", kTop, {0, -287}, {860, 226}).raycastTarget = false;
    // Added after the logo and at nearly the same height, so the game's name is drawn on top of
    // it.
    MenuStyle::ShadowLabel(root, "Title", TextId::GameTitle, 110, kTop, {0, -301}, {760, 150});
    // A dark pill keeps the light subtitle readable over the clouds behind it.
    Image& subtitleBack =
        UiFactory::Picture(root, "SubtitleBack", "Art/UI/Common/BarBack", kTop, {0, -500}, {600, 76});
    subtitleBack.color = {1, 1, 1, 0.85f};
    subtitleBack.raycastTarget = false;
    MenuStyle::ShadowLabel(root, "Subtitle", TextId::MenuSubtitle, 48, kTop, {0, -500}, {800, 80});
    // The last argument replaces the default middle anchor, so 430 is measured from the bottom
    // edge and the button keeps its distance from the round ones on tall windows.
    MenuStyle::CaptionButton(root, "GameStart", TextId::MenuStart, ButtonColour::Green, {0, 430}, {600, 200},
                             kBottom);
    RoundMenuButton(root, "SkillBtn", "Art/UI/Menu/Talent", TextId::MenuTalents, -320);
    RoundMenuButton(root, "ConversionCodeBtn", "Art/UI/Menu/Code", TextId::MenuCodes, 0);
    RoundMenuButton(root, "QQBtn", "Art/UI/Menu/Group", TextId::MenuGroup, 320);
}

// ---------------------------------------------------------------- layer selection

constexpr float kCardWidth = 720;
// Used by the card template, whose frame adds 20 on each side. The framed card is 1040 tall and
// must stay within the strip's 1120 high viewport.
constexpr float kCardHeight = 1000;
// The frames overhang their cards by 20 on each side, so 20 of these 60 units remain visible
// between two neighbours.
constexpr float kCardSpacing = 60;

void BuildFirstLvSelectDlg(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    Backdrop(root, kNight, kDusk);
    MenuStyle::ShadowLabel(root, "Heading", TextId::ChooseChapter, 84, kMiddle, {0, 700}, {800, 130});
    ScrollRect& scroll =
        UiFactory::MakeScrollView(root, "Scroll View", kMiddle, {0, 20}, {1080, 1120}, true, kCardSpacing);
    scroll.GetComponent<Image>()->color = kNone;
    // One card centred per bar step: the padding is what the viewport shows beside a card.
    if (auto* group = scroll.content->GetComponent<HorizontalLayoutGroup>()) {
        // (1080 - 720) / 2 = 180, so the first card covers 180 to 900 and is centred at 540.
        // Neighbours are 720 + 60 = 780 apart. Three cards make the content 360 + 2160 + 120 =
        // 2640 wide, which leaves 1560 to scroll: exactly two steps of 780. A viewport width
        // changed above must be changed here too.
        const float side = (1080 - kCardWidth) / 2;
        group->padding = {side, side, 0, 0};
        group->childAlignment = TextAnchor::MiddleLeft;
    }
    Scrollbar& bar =
        UiFactory::MakeScrollbar(scroll.gameObject(), "Bar", {0.5f, 0}, {0, -50}, {520, 18}, true);
    // Links the bar to the strip's horizontal scrolling; being a child of the scroll view only
    // gives it its place.
    scroll.horizontalScrollbar = &bar;
    // The arrows are pinned to the screen's edges, not to the strip, and share its height of 20.
    // Made after the strip, they are drawn over it where they overlap.
    PictureButton(root, "LeftBtn", "Art/UI/Menu/ArrowLeft", {0, 0.5f}, {10, 20}, {130, 130});
    PictureButton(root, "RightBtn", "Art/UI/Menu/ArrowRight", {1, 0.5f}, {-10, 20}, {130, 130});
    MenuStyle::CaptionButton(root, "ReturnBtn", TextId::Back, ButtonColour::Yellow, {0, -760}, {360, 130});
    root.AddComponent<FirstLevelSelectDlg>();
}

void BuildFirstLvSlot(GameObject& root) {
    UiFactory::Rect(root).Place(kMiddle, kMiddle, {0, 0}, {kCardWidth, kCardHeight});
    Image& picture = root.AddComponent<Image>();
    Button& button = root.AddComponent<Button>();
    // The card's own picture is the button's graphic, so the pressed tint acts on the whole card.
    // The pictures laid over it turn their raycasts off and take no clicks themselves.
    button.targetGraphic = &picture;
    UiFactory::Picture(root, "Frame", "Art/UI/Menu/CardFrame", kMiddle, {0, 0},
                       {kCardWidth + 40, kCardHeight + 40})
        .raycastTarget = false;
    Image& ribbon =
        UiFactory::Picture(root, "NameRibbon", "Art/UI/Common/TitleRibbon", {0.5f, 0}, {0, 80}, {680, 180});
    ribbon.raycastTarget = false;
    UiFactory::Label(root, "LvText", "", 64, {0.5f, 0}, {0, 120}, {600, 110}, TextAnchor::MiddleCenter,
                     MenuStyle::kLight)
        .bold = true;
    // A dark pill keeps the line readable over whatever the card's art has there.
    Image& stateBack =
        UiFactory::Picture(root, "StateBack", "Art/UI/Common/BarBack", {0.5f, 0}, {0, 20}, {470, 64});
    stateBack.color = {1, 1, 1, 0.8f};
    stateBack.raycastTarget = false;
    Text& state = UiFactory::Label(root, "State", "", 40, {0.5f, 0}, {0, 20}, {640, 60},
                                   TextAnchor::MiddleCenter, MenuStyle::kLight);
    state.bold = true;
    GameObject& stars = UiFactory::Element(root, "Stars", {0.5f, 1}, {0, -40}, {420, 130});
    // The stars stand at -130, 0 and 130, with the middle one raised by 12 to form a slight arc.
    for (int i = 0; i < 3; ++i)
        UiFactory::Picture(stars, "Star" + std::to_string(i + 1), MenuStyle::Icon(KitIcon::Star), kMiddle,
                           {(i - 1) * 130.0f, i == 1 ? 12.0f : 0}, {120, 120})
            .raycastTarget = false;
    // Made after the other parts so that its dark, half transparent tint covers the art, the
    // ribbon and the stars. It has the card's size, not the frame's, so the outer 20 units of the
    // frame stay bright.
    Image& lock = UiFactory::Picture(root, "Lock", "", kMiddle, {0, 0}, {kCardWidth, kCardHeight},
                                     {0.05f, 0.05f, 0.1f, 0.45f});
    lock.raycastTarget = false;
    UiFactory::Picture(lock.gameObject(), "Icon", MenuStyle::Icon(KitIcon::Lock), kMiddle, {0, 60},
                       {260, 260})
        .raycastTarget = false;
    // The slot gets the overlay as one object: the lock icon is its child, so switching it on or
    // off takes tint and icon together.
    root.AddComponent<FirstLvSlot>().luckImgObj = &lock.gameObject();
}

void BuildLvSelectDlg(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    Backdrop(root, kNight, kDusk);
    MenuStyle::ShadowLabel(root, "Heading", TextId::ChooseLevel, 84, kMiddle, {0, 700}, {800, 130});
    // This list scrolls vertically, unlike the card strip. It covers 550 to -550, which leaves the
    // heading above (down to 635) and the return button below (up to -695) clear of it.
    ScrollRect& scroll =
        UiFactory::MakeScrollView(root, "Scroll View", kMiddle, {0, 0}, {900, 1100}, false, 40);
    scroll.GetComponent<Image>()->color = {1, 0.97f, 0.88f, 0.95f};
    MenuStyle::CaptionButton(root, "ReturnBtn", TextId::Back, ButtonColour::Yellow, {0, -760}, {360, 130});
    root.AddComponent<LevelSelectDlg>();
}

void BuildLvSlot(GameObject& root) {
    UiFactory::Rect(root).Place(kMiddle, kMiddle, {0, 0}, {220, 220});
    Image& picture = root.AddComponent<Image>();
    picture.SetSprite("Art/UI/Menu/NumberBtn");
    Button& button = root.AddComponent<Button>();
    button.targetGraphic = &picture;
    UiFactory::Label(root, "LvText", "", 90, kMiddle, {0, 6}, {200, 160}, TextAnchor::MiddleCenter,
                     MenuStyle::kInk)
        .bold = true;
    // Centred on the slot and made after the number, so it is drawn over it.
    Image& lock =
        UiFactory::Picture(root, "Lock", MenuStyle::Icon(KitIcon::Lock), kMiddle, {0, 0}, {130, 130});
    lock.raycastTarget = false;
    LvSlot& slot = root.AddComponent<LvSlot>();
    // These references are set here because the slot takes them from the template instead of
    // searching by name.
    slot.btn = &button;
    slot.luckImgObj = &lock.gameObject();
    // The picture for a closed layer is loaded with the template, while the root starts with the
    // open one.
    slot.unlockSprite = Sprite::Load("Art/UI/Menu/NumberBtnLocked");
}

}  // namespace

void MenuTemplates::Register(Templates& templates) {
    const auto ui = RectTransform::TemplateRoot;
    templates.Register("Prefabs/UI/Hud/Hud", BuildHud, ui);
    templates.Register("Prefabs/UI/Dlg/OpenDlg", BuildOpenDlg, ui);
    templates.Register("Prefabs/UI/Dlg/FirstLvSelectDlg", BuildFirstLvSelectDlg, ui);
    // Both slot paths come from the constants of the screens that own them, so each path is
    // written in one place.
    templates.Register(FirstLevelSelectDlg::kSlotPath, BuildFirstLvSlot, ui);
    templates.Register("Prefabs/UI/Dlg/LvSelectDlg", BuildLvSelectDlg, ui);
    templates.Register(LevelSelectDlg::kSlotPath, BuildLvSlot, ui);
    // The pops are registered from here as well, so one call provides the complete set of menu
    // templates.
    MenuPopTemplates::Register(templates);
}

}  // namespace bw
