/*
 * Builds the menus' pops in code and registers them as templates by path. A pop builder starts
 * from the shared card of MenuStyle::Pop, adds named controls to the root, and attaches the
 * component that runs the pop. Those names are the link between layout and behaviour, except where
 * a builder hands over references directly. Parts that depend on the player's state are built
 * hidden, and texts are bound to the language through Caption or LocalText.
 */
#include "screens/MenuPopTemplates.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "screens/ConversionCodePop.h"
#include "screens/DailyRewardPop.h"
#include "screens/DrawGuidePop.h"
#include "screens/EvaluatePop.h"
#include "screens/GameProgressPop.h"
#include "screens/GuidePop.h"
#include "screens/LocalText.h"
#include "screens/MenuStyle.h"
#include "screens/SetPop.h"
#include "screens/SkillPop.h"
#include "screens/SkillSlot.h"
#include "screens/StrPop.h"

namespace bw {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};

// A decorative picture placed from the parent's middle. It is no raycast target, so it takes no
// clicks from what lies under it.
Image& Picture(GameObject& parent, std::string name, const char* sprite, Vec2 position, Vec2 size) {
    Image& image = UiFactory::Picture(parent, std::move(name), sprite, kMiddle, position, size);
    image.raycastTarget = false;
    return image;
}

Text& Message(GameObject& root, TextId text, float y, Vec2 size = {800, 200}) {
    Text& label = MenuStyle::Label(root, "Message", text, 46, {0, y}, size);
    label.lineSpacing = 1.25f;
    return label;
}

// ---------------------------------------------------------------- talents

void BuildSkillPop(GameObject& root) {
    // The card is 1500 tall, so it reaches from 750 to -750 around the middle. The coin group
    // covers 610 to 510 and the list 480 to -700, which keeps them apart and inside the card; a
    // change to one height needs the others checked.
    MenuStyle::Pop(root, TextId::TalentsTitle, PopSize::Tall, true, 1500);
    GameObject& coins = UiFactory::Element(root, "CoinGroup", kMiddle, {0, 560}, {400, 100});
    UiFactory::Picture(coins, "Pill", "Art/UI/Menu/Pill", kMiddle, {20, 0}, {340, 90}).raycastTarget = false;
    ScreenKit::Icon(coins, "Icon", KitIcon::Coin, {0, 0.5f}, {0, 0}, {100, 100});
    UiFactory::Label(coins, "Text", "0", 50, kMiddle, {40, 2}, {240, 90}, TextAnchor::MiddleCenter,
                     MenuStyle::kLight)
        .bold = true;
    ScrollRect& list =
        UiFactory::MakeScrollView(root, "Scroll View", kMiddle, {0, -110}, {880, 1180}, false, 20);
    // Zero alpha hides the list's own background, so the card shows through while the Image
    // component stays in place.
    list.GetComponent<Image>()->color = {1, 1, 1, 0};
    root.AddComponent<SkillPop>();
}

void BuildSkillSlot(GameObject& root) {
    UiFactory::Rect(root).Place(kMiddle, kMiddle, {0, 0}, {860, 260});
    root.AddComponent<Image>().SetSprite("Art/UI/Menu/SkillSlot");
    Picture(root, "SkillIcon", "", {-318, 4}, {150, 150});
    UiFactory::Label(root, "Title", "", 46, kMiddle, {40, 70}, {520, 64}, TextAnchor::MiddleLeft,
                     MenuStyle::kInk)
        .bold = true;
    UiFactory::Label(root, "Des", "", 32, kMiddle, {40, 4}, {520, 92}, TextAnchor::MiddleLeft,
                     {0.45f, 0.3f, 0.16f, 1});
    UiFactory::Label(root, "Lv", "", 36, kMiddle, {-60, -72}, {320, 56}, TextAnchor::MiddleLeft,
                     {0.15f, 0.45f, 0.12f, 1})
        .bold = true;
    Button& learn = MenuStyle::CaptionButton(root, "Learn", "0", ButtonColour::Green, {290, -66}, {240, 100});
    // The price sits right of a coin: the caption and its shadow move over together.
    for (const char* part : {"Text", "TextShadow"})
        if (GameObject* label = learn.gameObject().FindChild(part)) {
            RectTransform& rect = UiFactory::Rect(*label);
            // The shift is added to each part's current position instead of setting one, so the
            // shadow keeps its own offset from the caption.
            rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2{28, 0});
        }
    ScreenKit::Icon(learn.gameObject(), "Coin", KitIcon::Coin, {0, 0.5f}, {18, 6}, {60, 60});
    Text& max = UiFactory::Label(root, "MaxLv", "", 44, kMiddle, {290, -66}, {240, 100}, TextAnchor::MiddleCenter,
                                 {0.85f, 0.45f, 0.05f, 1});
    LocalText::Bind(max, TextId::TalentMaxLevel);
    max.bold = true;
    // It fills the same rectangle as the Learn button, 240 by 100 at {290, -66}, so it starts
    // hidden; with both shown they would overlap.
    max.gameObject().SetActive(false);
    SkillSlot& slot = root.AddComponent<SkillSlot>();
    slot.clip1 = AudioClip::Load("Music/SkillUp");
    slot.clip2 = AudioClip::Load("Music/CoinShort");
}

// ---------------------------------------------------------------- daily reward

// The three boxes look alike: only watching the shuffle tells where a reward went.
void RewardBox(GameObject& root, int box, const char* item, float x) {
    // The box number becomes part of the object's name, "Box1" to "Box3", so renumbering the calls
    // also renames the objects.
    Image& picture = UiFactory::Picture(root, "Box" + std::to_string(box), "Art/UI/Menu/Box", kMiddle,
                                        {x, 90}, {250, 250});
    Button& button = picture.gameObject().AddComponent<Button>();
    button.targetGraphic = &picture;
    // The reward is a child of its box and moves with it. Its centre is 150 above the box's, so it
    // spans 75 to 225 while the box ends at 125: the lower 50 units overlap the box and the rest
    // stands above it.
    Image& reward = UiFactory::Picture(picture.gameObject(), "Item", item, kMiddle, {0, 150}, {150, 150});
    reward.raycastTarget = false;
    UiFactory::Picture(reward.gameObject(), "Glow", "Art/UI/Menu/Glow", kMiddle, {0, 0}, {230, 230})
        .raycastTarget = false;
    // The glow goes behind the reward.
    reward.gameObject().FindChild("Glow")->transform().SetAsFirstSibling();
}

void BuildDailyRewardPop(GameObject& root) {
    // Built without the kit's close button, because the template has a button of its own under the
    // name "Close".
    MenuStyle::Pop(root, TextId::DailyTitle, PopSize::Tall, false);
    MenuStyle::Label(root, "Hint", TextId::DailyHint, 42, {0, 380}, {860, 70});
    RewardBox(root, 1, "Art/UI/Menu/ItemDestroy", -300);
    RewardBox(root, 2, "Art/UI/Menu/ItemChange", 0);
    RewardBox(root, 3, "Art/UI/Menu/CoinPile", 300);
    Text& text =
        MenuStyle::Label(root, "Text", TextId::DailyPick, 56, {0, -170}, {860, 90}, {0.75f, 0.3f, 0.05f, 1});
    text.bold = true;
    // The prompt and both claim buttons start hidden, so the pop opens with its title, the hint
    // and the three boxes.
    text.gameObject().SetActive(false);
    MenuStyle::CaptionButton(root, "Ads", TextId::DailyClaimAll, ButtonColour::Yellow, {-210, -400}, {360, 140})
        .gameObject()
        .SetActive(false);
    MenuStyle::CaptionButton(root, "Close", TextId::DailyClaim, ButtonColour::Green, {210, -400}, {360, 140})
        .gameObject()
        .SetActive(false);
    root.AddComponent<DailyRewardPop>();
}

// ---------------------------------------------------------------- codes and minor pops

void BuildConversionCodePop(GameObject& root) {
    MenuStyle::Pop(root, TextId::CodeTitle, PopSize::Wide, true);
    Message(root, TextId::CodeMessage, 170, {800, 80});
    InputField& input = UiFactory::MakeInputField(root, "InputField", "", kMiddle, {0, 30}, {760, 130});
    // The field holds its placeholder as a more general type. The cast finds out whether it is a
    // Text; if it is not, or there is none, the field simply gets no localized placeholder.
    if (auto* placeholder = dynamic_cast<Text*>(input.placeholder.Get()))
        LocalText::Bind(*placeholder, TextId::CodePlaceholder);
    input.characterLimit = 16;
    MenuStyle::CaptionButton(root, "Reward", TextId::CodeRedeem, ButtonColour::Green, {0, -210}, {440, 150});
    root.AddComponent<ConversionCodePop>();
}

// Switches as tall as a finger needs: music and sound side by side, then one a row.
void SettingToggle(GameObject& root, const char* name, TextId caption, Vec2 position, float width) {
    Toggle& toggle =
        UiFactory::MakeToggle(root, name, "", kMiddle, position, {width, SetPop::kRowHeight}, true);
    // The toggle is made with an empty caption, and its label is looked up afterwards to receive
    // the larger font and the language binding. Without a label the switch still works, only
    // uncaptioned.
    if (Text* label = LocalText::CaptionOf(toggle.gameObject())) {
        label->fontSize = 52;
        LocalText::Bind(*label, caption);
    }
}

void BuildSetPop(GameObject& root) {
    MenuStyle::Pop(root, TextId::SettingsTitle, PopSize::Tall, true, 1160);
    // The height of the current row, lowered by one pitch after each full row. After the loop it
    // is the first free row, where the buttons go, so adding a row to SetPop::kRows pushes them
    // down by itself; the card's fixed height of 1160 does not grow with it.
    float y = 400;
    for (const SetPop::Row& row : SetPop::kRows) {
        if (row.kind == SetPop::Kind::Music) {
            // Music leaves y alone so that the next entry shares its line, which means Effects
            // must directly follow Music in kRows. At 340 wide and centred on -190 and 190, the
            // two cover -360 to -20 and 20 to 360, the same outer edges as a single switch 720
            // wide.
            SettingToggle(root, row.name, row.caption, {-190, y}, 340);
            continue;
        }
        if (row.kind == SetPop::Kind::Effects)
            SettingToggle(root, row.name, row.caption, {190, y}, 340);
        else
            SettingToggle(root, row.name, row.caption, {0, y}, 720);
        y -= SetPop::kRowPitch;
    }
    const Vec2 button{620, SetPop::kRowHeight};
    MenuStyle::CaptionButton(root, "LanguageBtn", TextId::SettingsLanguage, ButtonColour::Blue, {0, y}, button);
    // Starts hidden, yet its row below the language button stays reserved, so showing it moves
    // nothing else.
    MenuStyle::CaptionButton(root, "ReturnBtn", TextId::SettingsGiveUp, ButtonColour::Red,
                             {0, y - SetPop::kRowPitch}, button)
        .gameObject()
        .SetActive(false);
    root.AddComponent<SetPop>();
}

void BuildAddStrPop(GameObject& root) {
    MenuStyle::Pop(root, TextId::StaminaTitle, PopSize::Wide, true);
    // Icon, message and button are stacked without overlap: 250 to 50, 40 to -120, and -155 to
    // -305.
    ScreenKit::Icon(root, "Bolt", KitIcon::Bolt, kMiddle, {0, 150}, {200, 200});
    Message(root, TextId::StaminaMessage, -40, {800, 160});
    MenuStyle::CaptionButton(root, "Reward", TextId::StaminaWatch, ButtonColour::Green, {0, -230}, {520, 150});
    root.AddComponent<StrPop>();
}

void BuildEvaluatePop(GameObject& root) {
    PopFrame frame = MenuStyle::Pop(root, TextId::RateTitle, PopSize::Wide, true);
    // Counting from the middle star puts the row around zero: i = 0 gives -260, i = 2 gives 0 and
    // i = 4 gives 260. A step of 130 with stars 120 wide leaves gaps of 10.
    for (int i = 0; i < 5; ++i)
        ScreenKit::Icon(root, "Star" + std::to_string(i + 1), KitIcon::Star, kMiddle, {(i - 2) * 130.0f, 170},
                        {120, 120});
    Message(root, TextId::RateMessage, -10, {800, 160});
    Button& go = MenuStyle::CaptionButton(root, "Go", TextId::RateGo, ButtonColour::Green, {0, -230}, {440, 150});
    EvaluatePop& pop = root.AddComponent<EvaluatePop>();
    pop.go = &go;
    // The close button belongs to the kit's frame, which is why this pop keeps the returned frame
    // and is built closable.
    pop.close = frame.close;
}

void BuildGameProgressPop(GameObject& root) {
    MenuStyle::Pop(root, TextId::ResumeTitle, PopSize::Wide, true);
    Message(root, TextId::ResumeMessage, 90);
    MenuStyle::CaptionButton(root, "No", TextId::ResumeNo, ButtonColour::Yellow, {-200, -210}, {340, 140});
    MenuStyle::CaptionButton(root, "Yes", TextId::ResumeYes, ButtonColour::Green, {200, -210}, {340, 140});
    root.AddComponent<GameProgressPop>();
}

// Both guide pages share this layout and differ in their texts, their picture and TPage, the
// component that runs the page. The kit's close button is left out because the page's own button
// is named "Close". On the 1300 tall card the picture covers 480 to -80, the message -90 to -410
// and the button -425 to -575, so a longer text has no spare room.
template <class TPage>
void BuildGuidePage(GameObject& root, TextId title, const char* picture, TextId text, TextId next) {
    MenuStyle::Pop(root, title, PopSize::Tall, false, 1300);
    Picture(root, "Picture", picture, {0, 200}, {800, 560});
    Message(root, text, -250, {840, 320});
    MenuStyle::CaptionButton(root, "Close", next, ButtonColour::Green, {0, -500}, {440, 150});
    root.AddComponent<TPage>();
}

void BuildGuidePop(GameObject& root) {
    BuildGuidePage<GuidePop>(root, TextId::Guide1Title, "Art/UI/Menu/GuideSwap", TextId::Guide1Text,
                             TextId::GuideNext);
}

void BuildDrawGuidePop(GameObject& root) {
    BuildGuidePage<DrawGuidePop>(
        root, TextId::Guide2Title, "Art/UI/Menu/GuideTowers", TextId::Guide2Text, TextId::GuideStart);
}

}  // namespace

// Pairs each path with its builder. A pop that is opened by path must appear here under exactly
// that path, and the path can differ from the component's name: "AddStrPop" is run by StrPop.
void MenuPopTemplates::Register(Templates& templates) {
    const auto ui = RectTransform::TemplateRoot;
    templates.Register("Prefabs/UI/Pop/SkillPop", BuildSkillPop, ui);
    // The slot's path comes from SkillPop's own constant, so the registration follows if that path
    // changes.
    templates.Register(SkillPop::kSlotPath, BuildSkillSlot, ui);
    templates.Register("Prefabs/UI/Pop/DailyRewardPop", BuildDailyRewardPop, ui);
    templates.Register("Prefabs/UI/Pop/ConversionCodePop", BuildConversionCodePop, ui);
    templates.Register("Prefabs/UI/Pop/SetPop", BuildSetPop, ui);
    templates.Register("Prefabs/UI/Pop/AddStrPop", BuildAddStrPop, ui);
    templates.Register("Prefabs/UI/Pop/EvaluatePop", BuildEvaluatePop, ui);
    templates.Register("Prefabs/UI/Pop/GameProgressPop", BuildGameProgressPop, ui);
    templates.Register("Prefabs/UI/Pop/GuidePop", BuildGuidePop, ui);
    templates.Register("Prefabs/UI/Pop/DrawGuidePop", BuildDrawGuidePop, ui);
}

}  // namespace bw
