/*
 * Holds the builders for the menu's pops and registers each under the path by which it is later
 * instantiated. A builder receives an empty root, adds the frame, texts and buttons as named
 * children, and then attaches the component that drives the pop. The child names and registered
 * paths are plain strings, so the compiler won't notice when one stops matching the code that
 * looks it up.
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
#include "screens/EvaluatePop.h"
#include "screens/GameProgressPop.h"
#include "screens/GuidePage.h"
#include "screens/MenuStyle.h"
#include "screens/SetPop.h"
#include "screens/SkillPop.h"
#include "screens/SkillSlot.h"
#include "screens/StrPop.h"

namespace bw {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};

// Centred, purely decorative picture; with raycasts off it can't swallow presses meant for a
// control beneath it.
Image& Picture(GameObject& parent, std::string name, const char* sprite, Vec2 position, Vec2 size) {
    Image& image = UiFactory::Picture(parent, std::move(name), sprite, kMiddle, position, size);
    image.raycastTarget = false;
    return image;
}

// The child is always called "Message", so a pop that needs two of these texts must give the
// second another name.
Text& Message(GameObject& root, std::string text, float y, Vec2 size = {800, 200}) {
    Text& label = MenuStyle::Label(root, "Message", std::move(text), 46, {0, y}, size);
    label.lineSpacing = 1.25f;
    return label;
}

// ---------------------------------------------------------------- talents

void BuildSkillPop(GameObject& root) {
    MenuStyle::Pop(root, "天赋", PopSize::Tall, true, 1500);
    // The coin balance is a group of its own, so pill, icon and number are placed relative to it
    // and move together. The "0" is a placeholder.
    GameObject& coins = UiFactory::Element(root, "CoinGroup", kMiddle, {0, 560}, {400, 100});
    UiFactory::Picture(coins, "Pill", "Art/UI/Menu/Pill", kMiddle, {20, 0}, {340, 90}).raycastTarget = false;
    ScreenKit::Icon(coins, "Icon", KitIcon::Coin, {0, 0.5f}, {0, 0}, {100, 100});
    UiFactory::Label(coins, "Text", "0", 50, kMiddle, {40, 2}, {240, 90}, TextAnchor::MiddleCenter,
                     MenuStyle::kLight)
        .bold = true;
    ScrollRect& list =
        UiFactory::MakeScrollView(root, "Scroll View", kMiddle, {0, -110}, {880, 1180}, false, 20);
    // Alpha 0 hides the list's own background, so the pop's panel shows through behind the slots.
    list.GetComponent<Image>()->color = {1, 1, 1, 0};
    root.AddComponent<SkillPop>();
}

void BuildSkillSlot(GameObject& root) {
    // 860 wide, to fit inside the 880 wide talent list that BuildSkillPop creates.
    UiFactory::Rect(root).Place(kMiddle, kMiddle, {0, 0}, {860, 260});
    root.AddComponent<Image>().SetSprite("Art/UI/Menu/SkillSlot");
    Picture(root, "SkillIcon", "", {-318, 4}, {150, 150});
    UiFactory::Label(root, "Title", "", 46, kMiddle, {40, 70}, {520, 64}, TextAnchor::MiddleLeft,
                     MenuStyle::kInk)
        .bold = true;
    // Title, description, level and icon start empty because this one template serves every
    // talent.
    UiFactory::Label(root, "Des", "", 32, kMiddle, {40, 4}, {520, 70}, TextAnchor::MiddleLeft,
                     {0.45f, 0.3f, 0.16f, 1});
    UiFactory::Label(root, "Lv", "", 36, kMiddle, {-60, -72}, {320, 56}, TextAnchor::MiddleLeft,
                     {0.15f, 0.45f, 0.12f, 1})
        .bold = true;
    Button& learn = MenuStyle::CaptionButton(root, "Learn", "0", ButtonColour::Green, {290, -66}, {240, 100});
    // The price sits right of a coin: the caption and its shadow move over together.
    for (const char* part : {"Text", "TextShadow"})
        if (GameObject* label = learn.gameObject().FindChild(part)) {
            // Shifts from the current position instead of setting a fixed one, which keeps the
            // offset between caption and shadow.
            RectTransform& rect = UiFactory::Rect(*label);
            rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2{28, 0});
        }
    ScreenKit::Icon(learn.gameObject(), "Coin", KitIcon::Coin, {0, 0.5f}, {18, 6}, {60, 60});
    Text& max = UiFactory::Label(root, "MaxLv", "已满级", 44, kMiddle, {290, -66}, {240, 100},
                                 TextAnchor::MiddleCenter, {0.85f, 0.45f, 0.05f, 1});
    max.bold = true;
    // The label for a fully learned talent occupies the same rectangle as the Learn button, so it
    // starts hidden and only one of them should be active at a time.
    max.gameObject().SetActive(false);
    SkillSlot& slot = root.AddComponent<SkillSlot>();
    slot.clip1 = AudioClip::Load("Music/SkillUp");
    slot.clip2 = AudioClip::Load("Music/CoinShort");
}

// ---------------------------------------------------------------- daily reward

// The three boxes look alike: only watching the shuffle tells where a reward went.
void RewardBox(GameObject& root, int box, const char* item, float x) {
    // The number becomes part of the child's name, giving Box1, Box2 and Box3.
    Image& picture = UiFactory::Picture(root, "Box" + std::to_string(box), "Art/UI/Menu/Box", kMiddle,
                                        {x, 90}, {250, 250});
    Button& button = picture.gameObject().AddComponent<Button>();
    // Names the box picture as the graphic that shows the button's pressed and disabled states.
    button.targetGraphic = &picture;
    Image& reward = UiFactory::Picture(picture.gameObject(), "Item", item, kMiddle, {0, 150}, {150, 150});
    // The reward is a child of the box button; without this it could catch a press meant for the
    // box.
    reward.raycastTarget = false;
    UiFactory::Picture(reward.gameObject(), "Glow", "Art/UI/Menu/Glow", kMiddle, {0, 0}, {230, 230})
        .raycastTarget = false;
    // The glow goes behind the reward.
    reward.gameObject().FindChild("Glow")->transform().SetAsFirstSibling();
}

void BuildDailyRewardPop(GameObject& root) {
    MenuStyle::Pop(root, "每日奖励", PopSize::Tall, false);
    MenuStyle::Label(root, "Hint", "记住奖励藏在哪个宝箱里！", 42, {0, 380}, {860, 70});
    RewardBox(root, 1, "Art/UI/Menu/ItemDestroy", -300);
    RewardBox(root, 2, "Art/UI/Menu/ItemChange", 0);
    RewardBox(root, 3, "Art/UI/Menu/CoinPile", 300);
    Text& text =
        MenuStyle::Label(root, "Text", "选一个宝箱吧", 56, {0, -170}, {860, 90}, {0.75f, 0.3f, 0.05f, 1});
    text.bold = true;
    // This prompt and the two buttons below start inactive, so the pop opens with just the title,
    // the hint and the three boxes.
    text.gameObject().SetActive(false);
    MenuStyle::CaptionButton(root, "Ads", "全部领取", ButtonColour::Yellow, {-210, -400}, {360, 140})
        .gameObject()
        .SetActive(false);
    MenuStyle::CaptionButton(root, "Close", "领取", ButtonColour::Green, {210, -400}, {360, 140})
        .gameObject()
        .SetActive(false);
    root.AddComponent<DailyRewardPop>();
}

// ---------------------------------------------------------------- codes and minor pops

void BuildConversionCodePop(GameObject& root) {
    MenuStyle::Pop(root, "兑换码", PopSize::Wide, true);
    Message(root, "输入兑换码，领取专属奖励", 170, {800, 80});
    InputField& input =
        UiFactory::MakeInputField(root, "InputField", "请输入兑换码", kMiddle, {0, 30}, {760, 130});
    // Limits typed codes to 16 characters; a longer code could not be entered in full.
    input.characterLimit = 16;
    MenuStyle::CaptionButton(root, "Reward", "兑换", ButtonColour::Green, {0, -210}, {440, 150});
    root.AddComponent<ConversionCodePop>();
}

void BuildSetPop(GameObject& root) {
    MenuStyle::Pop(root, "设置", PopSize::Wide, true);
    UiFactory::MakeToggle(root, "AudioSet", "音乐", kMiddle, {60, 120}, {360, 110}, true);
    UiFactory::MakeToggle(root, "AudioClipSet", "音效", kMiddle, {60, -40}, {360, 110}, true);
    // Giving up a run makes sense only during one, so the button starts hidden and has to be
    // activated for that case.
    MenuStyle::CaptionButton(root, "ReturnBtn", "放弃本局", ButtonColour::Red, {0, -230}, {440, 130})
        .gameObject()
        .SetActive(false);
    root.AddComponent<SetPop>();
}

void BuildAddStrPop(GameObject& root) {
    MenuStyle::Pop(root, "补充体力", PopSize::Wide, true);
    ScreenKit::Icon(root, "Bolt", KitIcon::Bolt, kMiddle, {0, 150}, {200, 200});
    // The 5 points are caption text only. No amount is passed to StrPop, so text and granted
    // amount have to be kept in step by hand.
    Message(root, "观看一段视频\n立即获得 5 点体力", -40, {800, 140});
    MenuStyle::CaptionButton(root, "Reward", "看视频 体力+5", ButtonColour::Green, {0, -230}, {520, 150});
    root.AddComponent<StrPop>();
}

void BuildEvaluatePop(GameObject& root) {
    PopFrame frame = MenuStyle::Pop(root, "喜欢这个游戏吗？", PopSize::Wide, true);
    // Centres the row on the third star: i = 0 gives x = -260, i = 2 gives 0 and i = 4 gives 260,
    // named Star1 to Star5.
    for (int i = 0; i < 5; ++i)
        ScreenKit::Icon(root, "Star" + std::to_string(i + 1), KitIcon::Star, kMiddle, {(i - 2) * 130.0f, 170},
                        {120, 120});
    // As with the stamina pop, the 2000 coins are only wording here and don't set what is paid.
    Message(root, "去商店给我们一个好评吧！\n好评即送 2000 金币", -10, {800, 140});
    Button& go = MenuStyle::CaptionButton(root, "Go", "去评价", ButtonColour::Green, {0, -230}, {440, 150});
    EvaluatePop& pop = root.AddComponent<EvaluatePop>();
    // This component is handed its two buttons directly, so they must exist before it is wired.
    pop.go = &go;
    pop.close = frame.close;
}

void BuildGameProgressPop(GameObject& root) {
    MenuStyle::Pop(root, "继续游戏", PopSize::Wide, true);
    Message(root, "上次的关卡还没有打完\n要从保存的进度继续吗？", 90);
    MenuStyle::CaptionButton(root, "No", "放弃", ButtonColour::Yellow, {-200, -210}, {340, 140});
    MenuStyle::CaptionButton(root, "Yes", "继续", ButtonColour::Green, {200, -210}, {340, 140});
    root.AddComponent<GameProgressPop>();
}

// Both guide pages share this layout and differ in their texts, picture and page component. The
// component is a template parameter because each page needs its own type on the root.
template <class TPage>
void BuildGuidePage(GameObject& root, const char* title, const char* picture, const char* text,
                    const char* next) {
    MenuStyle::Pop(root, title, PopSize::Tall, false, 1300);
    Picture(root, "Picture", picture, {0, 200}, {800, 560});
    Message(root, text, -250, {840, 260});
    // Named "Close" on both pages although its caption differs, so the first page's "next" button
    // is also found under that name.
    MenuStyle::CaptionButton(root, "Close", next, ButtonColour::Green, {0, -500}, {440, 150});
    root.AddComponent<TPage>();
}

void BuildGuidePop(GameObject& root) {
    BuildGuidePage<GuidePop>(root, "玩法 1/2", "Art/UI/Menu/GuideSwap",
                             "拖动砖块和相邻的砖交换\n三块相同的砖连成一线，合成更高级的砖\n每一关有 5 步",
                             "下一页");
}

void BuildDrawGuidePop(GameObject& root) {
    BuildGuidePage<DrawGuidePop>(
        root, "玩法 2/2", "Art/UI/Menu/GuideTowers",
        "升级后的砖会变成防御塔\n步数用完，怪物就来了，塔会自动攻击\n守住基地就能过关！", "开始");
}

}  // namespace

void MenuPopTemplates::Register(Templates& templates) {
    // Passed with each registration so that the new root is set up as a UI element;
    // BuildSkillSlot, for one, places its root's rectangle.
    const auto ui = RectTransform::TemplateRoot;
    templates.Register("Prefabs/UI/Pop/SkillPop", BuildSkillPop, ui);
    // Uses SkillPop's own constant, so the path registered here can't drift from the one declared
    // there. The other paths are literals and need changing together with their users.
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
