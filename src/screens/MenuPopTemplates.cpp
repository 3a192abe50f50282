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

Image& Picture(GameObject& parent, std::string name, const char* sprite, Vec2 position, Vec2 size) {
    Image& image = UiFactory::Picture(parent, std::move(name), sprite, kMiddle, position, size);
    image.raycastTarget = false;
    return image;
}

Text& Message(GameObject& root, std::string text, float y, Vec2 size = {800, 200}) {
    Text& label = MenuStyle::Label(root, "Message", std::move(text), 46, {0, y}, size);
    label.lineSpacing = 1.25f;
    return label;
}

// ---------------------------------------------------------------- talents

void BuildSkillPop(GameObject& root) {
    const Vec2 panel{1000, 1560};
    MenuStyle::PopFrame(root, "天赋", panel);
    MenuStyle::CloseButton(root, panel);
    GameObject& coins = UiFactory::Element(root, "CoinGroup", kMiddle, {0, 590}, {400, 100});
    UiFactory::Picture(coins, "Pill", "Art/UI/Menu/Pill", kMiddle, {20, 0}, {340, 90}).raycastTarget = false;
    UiFactory::Picture(coins, "Icon", "Art/UI/Menu/Coin", {0, 0.5f}, {0, 0}, {100, 100}).raycastTarget =
        false;
    UiFactory::Label(coins, "Text", "0", 50, kMiddle, {40, 2}, {240, 90}, TextAnchor::MiddleCenter,
                     MenuStyle::kLight)
        .bold = true;
    ScrollRect& list =
        UiFactory::MakeScrollView(root, "Scroll View", kMiddle, {0, -90}, {920, 1240}, false, 24);
    list.GetComponent<Image>()->color = {1, 1, 1, 0};
    root.AddComponent<SkillPop>();
}

void BuildSkillSlot(GameObject& root) {
    UiFactory::Rect(root).Place(kMiddle, kMiddle, {0, 0}, {880, 260});
    root.AddComponent<Image>().SetSprite("Art/UI/Menu/SkillSlot");
    Picture(root, "SkillIcon", "", {-318, 4}, {150, 150});
    UiFactory::Label(root, "Title", "", 46, kMiddle, {40, 70}, {520, 64}, TextAnchor::MiddleLeft,
                     MenuStyle::kInk)
        .bold = true;
    UiFactory::Label(root, "Des", "", 32, kMiddle, {40, 4}, {520, 70}, TextAnchor::MiddleLeft,
                     {0.45f, 0.3f, 0.16f, 1});
    UiFactory::Label(root, "Lv", "", 36, kMiddle, {-60, -72}, {320, 56}, TextAnchor::MiddleLeft,
                     {0.15f, 0.45f, 0.12f, 1})
        .bold = true;
    Button& learn =
        MenuStyle::CaptionButton(root, "Learn", "0", MenuStyle::kGreenButton, {300, -66}, {240, 100});
    Text* price = learn.gameObject().FindChild("Text")->GetComponent<Text>();
    price->alignment = TextAnchor::MiddleRight;
    UiFactory::Rect(price->gameObject()).SetSizeDelta({-40, 0});
    UiFactory::Picture(learn.gameObject(), "Coin", "Art/UI/Menu/Coin", {0, 0.5f}, {14, 2}, {64, 64})
        .raycastTarget = false;
    Text& max = UiFactory::Label(root, "MaxLv", "已满级", 44, kMiddle, {300, -66}, {240, 100},
                                 TextAnchor::MiddleCenter, {0.85f, 0.45f, 0.05f, 1});
    max.bold = true;
    max.gameObject().SetActive(false);
    SkillSlot& slot = root.AddComponent<SkillSlot>();
    slot.clip1 = AudioClip::Load("Music/SkillUp");
    slot.clip2 = AudioClip::Load("Music/CoinShort");
}

// ---------------------------------------------------------------- daily reward

// The three boxes look alike: only watching the shuffle tells where a reward went.
void RewardBox(GameObject& root, int box, const char* item, float x) {
    Image& picture = UiFactory::Picture(root, "Box" + std::to_string(box), "Art/UI/Menu/Box", kMiddle,
                                        {x, 90}, {250, 250});
    Button& button = picture.gameObject().AddComponent<Button>();
    button.targetGraphic = &picture;
    Image& reward = UiFactory::Picture(picture.gameObject(), "Item", item, kMiddle, {0, 150}, {150, 150});
    reward.raycastTarget = false;
    UiFactory::Picture(reward.gameObject(), "Glow", "Art/UI/Menu/Glow", kMiddle, {0, 0}, {230, 230})
        .raycastTarget = false;
    // The glow goes behind the reward.
    reward.gameObject().FindChild("Glow")->transform().SetAsFirstSibling();
}

void BuildDailyRewardPop(GameObject& root) {
    const Vec2 panel{980, 1160};
    MenuStyle::PopFrame(root, "每日奖励", panel);
    MenuStyle::Label(root, "Hint", "记住奖励藏在哪个宝箱里！", 42, {0, 380}, {860, 70});
    RewardBox(root, 1, "Art/UI/Menu/ItemDestroy", -300);
    RewardBox(root, 2, "Art/UI/Menu/ItemChange", 0);
    RewardBox(root, 3, "Art/UI/Menu/CoinPile", 300);
    Text& text =
        MenuStyle::Label(root, "Text", "选一个宝箱吧", 56, {0, -170}, {860, 90}, {0.75f, 0.3f, 0.05f, 1});
    text.bold = true;
    text.gameObject().SetActive(false);
    MenuStyle::CaptionButton(root, "Ads", "全部领取", MenuStyle::kButton, {-210, -400}, {380, 140})
        .gameObject()
        .SetActive(false);
    MenuStyle::CaptionButton(root, "Close", "领取", MenuStyle::kGreenButton, {210, -400}, {380, 140})
        .gameObject()
        .SetActive(false);
    root.AddComponent<DailyRewardPop>();
}

// ---------------------------------------------------------------- codes and minor pops

void BuildConversionCodePop(GameObject& root) {
    const Vec2 panel{940, 820};
    MenuStyle::PopFrame(root, "兑换码", panel);
    MenuStyle::CloseButton(root, panel);
    Message(root, "输入兑换码，领取专属奖励", 170, {800, 80});
    InputField& input =
        UiFactory::MakeInputField(root, "InputField", "请输入兑换码", kMiddle, {0, 30}, {760, 130});
    input.characterLimit = 16;
    MenuStyle::CaptionButton(root, "Reward", "兑换", MenuStyle::kGreenButton, {0, -200}, {440, 150});
    root.AddComponent<ConversionCodePop>();
}

void BuildSetPop(GameObject& root) {
    const Vec2 panel{860, 800};
    MenuStyle::PopFrame(root, "设置", panel);
    MenuStyle::CloseButton(root, panel);
    UiFactory::MakeToggle(root, "AudioSet", "音乐", kMiddle, {60, 120}, {360, 110}, true);
    UiFactory::MakeToggle(root, "AudioClipSet", "音效", kMiddle, {60, -40}, {360, 110}, true);
    MenuStyle::CaptionButton(root, "ReturnBtn", "放弃本局", MenuStyle::kButton, {0, -230}, {440, 130})
        .gameObject()
        .SetActive(false);
    root.AddComponent<SetPop>();
}

void BuildAddStrPop(GameObject& root) {
    const Vec2 panel{900, 940};
    MenuStyle::PopFrame(root, "补充体力", panel);
    MenuStyle::CloseButton(root, panel);
    Picture(root, "Bolt", "Art/UI/Menu/Bolt", {0, 150}, {240, 240});
    Message(root, "观看一段视频\n立即获得 5 点体力", -70);
    MenuStyle::CaptionButton(root, "Reward", "看视频 体力+5", MenuStyle::kGreenButton, {0, -270}, {520, 150});
    root.AddComponent<StrPop>();
}

void BuildEvaluatePop(GameObject& root) {
    const Vec2 panel{900, 900};
    MenuStyle::PopFrame(root, "喜欢这个游戏吗？", panel);
    Button& close = MenuStyle::CloseButton(root, panel);
    for (int i = 0; i < 5; ++i)
        Picture(root, "Star" + std::to_string(i + 1), "Art/UI/Menu/Star", {(i - 2) * 130.0f, 190},
                {120, 120});
    Message(root, "去商店给我们一个好评吧！\n好评即送 2000 金币", -20);
    Button& go =
        MenuStyle::CaptionButton(root, "Go", "去评价", MenuStyle::kGreenButton, {0, -260}, {440, 150});
    EvaluatePop& pop = root.AddComponent<EvaluatePop>();
    pop.go = &go;
    pop.close = &close;
}

void BuildGameProgressPop(GameObject& root) {
    const Vec2 panel{900, 820};
    MenuStyle::PopFrame(root, "继续游戏", panel);
    MenuStyle::CloseButton(root, panel);
    Message(root, "上次的关卡还没有打完\n要从保存的进度继续吗？", 90);
    MenuStyle::CaptionButton(root, "No", "放弃", MenuStyle::kButton, {-200, -200}, {340, 140});
    MenuStyle::CaptionButton(root, "Yes", "继续", MenuStyle::kGreenButton, {200, -200}, {340, 140});
    root.AddComponent<GameProgressPop>();
}

template <class TPage>
void BuildGuidePage(GameObject& root, const char* title, const char* picture, const char* text,
                    const char* next) {
    const Vec2 panel{980, 1300};
    MenuStyle::PopFrame(root, title, panel);
    Picture(root, "Picture", picture, {0, 200}, {820, 574});
    Message(root, text, -250, {860, 260});
    MenuStyle::CaptionButton(root, "Close", next, MenuStyle::kGreenButton, {0, -500}, {440, 150});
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
    const auto ui = RectTransform::TemplateRoot;
    templates.Register("Prefabs/UI/Pop/SkillPop", BuildSkillPop, ui);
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
