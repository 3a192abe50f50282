/*
 * Builds the common pieces of the pops that end a run and carries out their shared steps. The
 * builders and the lookups meet through child names: GoldGroup creates "GoldGroup/Text" and
 * "GoldGroup/Coin", which GoldText and FlyToWallet later find by path. A pop first goes through
 * Opens in the header, which calls StartRunEnd; PayLevelReward then shows and pays the coins, and
 * its result is what FlyToWallet animates.
 */
#include "screens/RunPopParts.h"

#include "data/LevelReward.h"
#include "platform/engine/GameObject.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "round/FieldManager.h"
#include "round/SavedGameProgress.h"
#include "screens/PopCoinWallet.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenSound.h"

namespace bw {

namespace {
constexpr Vec2 kMiddle{0.5f, 0.5f};
}  // namespace

Image& RunPopParts::Emblem(GameObject& root, std::string name, std::string_view sprite, Vec2 position,
                           Vec2 size) {
    Image& image = UiFactory::Picture(root, std::move(name), sprite, kMiddle, position, size);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

GameObject& RunPopParts::GoldGroup(GameObject& root, Vec2 position) {
    // Renaming this row or its children breaks the path lookups below. The coin fills 40 to 140
    // from the left edge and the label 170 to 690, inside the 700 wide well.
    Image& well = ScreenKit::Inset(root, "GoldGroup", kMiddle, position, {700, 150});
    GameObject& group = well.gameObject();
    ScreenKit::Icon(group, "Coin", KitIcon::Coin, {0, 0.5f}, {40, 0}, {100, 100});
    Text& text = UiFactory::Label(group, "Text", "", 56, {0, 0.5f}, {170, 0}, {520, 110}, TextAnchor::MiddleLeft,
                                  ScreenKit::kInk);
    ShowGold(&text, 0);
    text.bold = true;
    return group;
}

Button& RunPopParts::VideoButton(GameObject& root, std::string name, Caption caption, Vec2 position,
                                 Vec2 size) {
    Button& button = ScreenKit::MakeButton(root, std::move(name), std::move(caption), ButtonColour::Green,
                                           kMiddle, position, size);
    GameObject& b = button.gameObject();
    // Half the lip's height, so the picture sits on the button's face like the caption does: 7
    // units up on a button 150 high.
    float lift = size.y * ScreenKit::kPressedShift / 2;
    UiFactory::Picture(b, "Video", "Art/UI/Run/Video", {0, 0.5f}, {40, lift}, {76, 76}).raycastTarget = false;
    // The shadow copies its label's text but not its position, so both have to move to make room
    // for the picture.
    for (const char* label : {"Text", "TextShadow"})
        if (GameObject* text = b.FindChild(label)) {
            auto& rect = UiFactory::Rect(*text);
            rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2{40, 0});
        }
    return button;
}

// Used by AnotherOpen in the header, which gives way to an earlier sibling only if PopMotion
// accepts it.
bool RunPopParts::StillOpen(const Component& pop) { return PopMotion::Accepts(pop); }

Subscription RunPopParts::Bind(GameObject& root, std::string_view path, std::function<void()> onClick) {
    GameObject* child = root.Find(path);
    // A missing child and a child without a Button end the same way: one logged error and an empty
    // subscription.
    Button* button = child ? child->GetComponent<Button>() : nullptr;
    if (!button) {
        Debug::LogError(root.name() + ": no button \"" + std::string(path) + "\"");
        return {};
    }
    return button->onClick.Subscribe(std::move(onClick));
}

Text* RunPopParts::GoldText(GameObject& root) {
    GameObject* label = root.Find("GoldGroup/Text");
    return label ? label->GetComponent<Text>() : nullptr;
}

void RunPopParts::ShowGold(Text* label, int coins) {
    // A null label is allowed, so a pop without a coin row can still be paid.
    if (label) LocalText::Bind(*label, TextId::CoinsGained, {std::to_string(coins)});
}

// Opens calls this after ruling out another open pop, so a surplus copy neither plays the sound
// nor discards the save. The clip is kept in the caller's pointer.
void RunPopParts::StartRunEnd(const char* soundPath, AudioClipPtr& sound) {
    sound = ScreenSound::Load(soundPath);
    ScreenSound::Play(sound);
    SavedGameProgress::Discard();
}

// Each call pays again, so a pop should call it once per reward. Without a run the level id is 0.
// The base amount is only logged, next to the amount after talents, which is the one shown, paid
// and returned.
int RunPopParts::PayLevelReward(Text* goldText) {
    std::shared_ptr<FieldModel> run = FieldManager::Instance().model;
    int levelId = run ? run->Id() : 0;
    Debug::Log("天赋前" + std::to_string(LevelReward::BaseCoins(levelId)));
    int coins = LevelReward::Coins(levelId);
    Debug::Log("天赋后" + std::to_string(coins));
    ShowGold(goldText, coins);
    LevelReward::Pay(coins);
    return coins;
}

// Only starts the display: nothing is paid here, and a pop without a wallet child skips it. The
// path names the coin picture the flight starts from.
void RunPopParts::FlyToWallet(GameObject& pop, int coins) {
    GameObject* wallet = pop.FindChild(PopCoinWallet::kName);
    if (auto* counter = wallet ? wallet->GetComponent<PopCoinWallet>() : nullptr)
        counter->Paid(coins, pop.Path() + "/GoldGroup/Coin");
}

}  // namespace bw
