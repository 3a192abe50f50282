/*
 * Offers one consumable item: use it if the player owns some, or watch a video to get one. Init
 * fills the pop from the HUD's ItemModel and Arm shows the button that fits the stock. The video
 * path ends in GetReward, which adds one to the profile and closes the pop; the use path goes
 * through Use to StartItemMode, which arms the round first and takes the item from the stock only
 * after that. The profile's counts, the shared ItemModel and the hint held by ToastManager link
 * the pop with HudPanel.
 */
#include "screens/ItemPop.h"

#include <string>

#include "data/GameBaseModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "screens/AnimaColorA.h"
#include "screens/HudPanel.h"
#include "screens/RewardFlight.h"
#include "screens/LocalText.h"
#include "screens/RunPopParts.h"
#include "screens/ScreenKit.h"
#include "screens/ToastManager.h"
#include "services/Ads.h"

namespace bw {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0};

// Without a profile, or for an unknown type, the answer is 0, which makes Arm offer the video
// instead of the use button.
int OwnedOf(int type) {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) return 0;
    if (type == ItemModel::kChange) return profile->ItemChangeNum();
    if (type == ItemModel::kDestroy) return profile->ItemDestroyNum();
    return 0;
}

// Searched for at each call and may be null, so callers test the result.
HudPanel* Hud() { return Engine::Current().world().FindObjectOfType<HudPanel>(); }

}  // namespace

void ItemPop::Build(GameObject& root) {
    ItemPop& pop = root.AddComponent<ItemPop>();
    PopFrame frame = ScreenKit::BuildPop(root, "", PopSize::Wide, true);
    pop.title = &frame.title;

    ScreenKit::Inset(root, "ImgBg", kMiddle, {0, 190}, {230, 230});
    Image& picture = UiFactory::Picture(root, "Img", "", kMiddle, {0, 190}, {190, 190});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    pop.img = &picture.gameObject();

    Text& des = UiFactory::Label(root, "Des", "", 48, kMiddle, {0, 20}, {760, 70}, TextAnchor::MiddleCenter,
                                 ScreenKit::kInk);
    pop.des = &des;
    Text& count = UiFactory::Label(root, "Count", "", 38, kMiddle, {0, -60}, {760, 56},
                                   TextAnchor::MiddleCenter, {0.6f, 0.4f, 0.2f, 1});
    pop.count = &count;

    Button& use =
        ScreenKit::MakeButton(root, "UseBtn", TextId::ItemUse, ButtonColour::Yellow, kMiddle, {0, -230}, {420, 150});
    pop.useBtn = &use;
    // Stands in the same place as the use button; Arm leaves only one of the two active.
    Button& reward = RunPopParts::VideoButton(root, "RewardBtn", TextId::ItemGetFree, {0, -230}, {460, 150});
    pop.rewardBtn = &reward;
}

void ItemPop::BuildToast(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    // The hint stays up while the player picks a brick, so presses have to pass through it to the
    // board.
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    root.AddComponent<AnimaColorA>().animaSpeed = kHintFadeSpeed;
    // Held to the bottom edge, between the item buttons: the player must see the
    // whole board, its bottom row too, to pick the brick the hint asks for.
    Image& panel = UiFactory::Picture(root, "Bg", "Art/UI/Run/ItemToast", kBottom, {0, 290}, {860, 130});
    panel.raycastTarget = false;
    Text& text = UiFactory::Label(root, "Text", "", 46, kBottom, {0, 294}, {800, 100},
                                  TextAnchor::MiddleCenter, {1, 0.92f, 0.6f, 1});
    text.bold = true;
}

// Any type other than kDestroy gets the texts of the change item.
std::pair<TextId, TextId> ItemPop::TextsOf(int type) {
    if (type == ItemModel::kDestroy) return {TextId::ItemDestroyName, TextId::ItemDestroyDes};
    return {TextId::ItemChangeName, TextId::ItemChangeDes};
}

void ItemPop::Init(const std::shared_ptr<ItemModel>& item) {
    if (!item) {
        Debug::LogError("ItemPop: no item to show");
        PopMotion::CloseScreen(*this);
        return;
    }
    // The same object the HUD holds, not a copy, so a use counted here is seen by
    // HudPanel::ShowItemPop.
    _model = item;
    // Named in the player's language now, whatever it was when the HUD made the item.
    auto [name, line] = TextsOf(item->Type);
    if (title) LocalText::Bind(*title, name);
    if (des) LocalText::Bind(*des, line);
    if (GameObject* picture = img.Get())
        if (auto* image = picture->GetComponent<Image>()) image->sprite = item->Img;
    if (GameObject* close = gameObject().FindChild("Close"))
        if (auto* button = close->GetComponent<Button>())
            _closeClick = button->onClick.Subscribe([this] { ClosePop(); });
    itemType = item->Type;
    Debug::Log("道具类型" + std::to_string(itemType));
    Arm(itemType);
    // Only notes whether the hint's template exists; StartItemMode then goes without a hint if it
    // does not.
    _toastObj = Engine::Current().templates().Has(kToastPath);
}

void ItemPop::Arm(int type) {
    if (rewardBtn) _rewardClick = rewardBtn->onClick.Subscribe([this, type] { AdsReward(type); });
    if (useBtn) _useClick = useBtn->onClick.Subscribe([this, type] { Use(type); });
    // The stock is read once, when the pop is filled, and decides which button shows: 0 gives the
    // video, any other count gives the use button.
    int owned = OwnedOf(type);
    if (rewardBtn) rewardBtn->gameObject().SetActive(owned == 0);
    if (useBtn) useBtn->gameObject().SetActive(owned != 0);
    if (count) LocalText::Bind(*count, TextId::ItemOwned, {std::to_string(owned)});
}

void ItemPop::ClosePop() { PopMotion::CloseScreen(*this); }

void ItemPop::AdsReward(int type) {
    if (!PopMotion::Accepts(*this)) return;
    // The video can outlast the pop, so the callback holds a Ref and tests it instead of capturing
    // this.
    Ref<ItemPop> self = this;
    Ads::PlayAd(
        [self, type] {
            if (ItemPop* pop = self.Get()) pop->GetReward(type);
        },
        Ads::Ids().itemRewardScenarioId);
}

void ItemPop::GetReward(int type) {
    // A video finished after the pop was closed, or a second success for the
    // same pop, grants nothing.
    if (_rewarded || !PopMotion::Accepts(*this)) return;
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) {
        Debug::LogWarning("ItemPop: no player profile; the item was not granted");
        return;
    }
    // Set only after the profile was found, so a try that failed for lack of one does not use up
    // the pop's single reward.
    _rewarded = true;
    if (type == ItemModel::kDestroy)
        profile->SetItemDestroyNum(profile->ItemDestroyNum() + 1);
    else
        profile->SetItemChangeNum(profile->ItemChangeNum() + 1);
    if (HudPanel* hud = Hud()) hud->ItemBtnState();
    // Starts from the pop's picture, found by its path, so it comes before ClosePop.
    RewardFlights::Fly(type == ItemModel::kDestroy ? RewardFlights::Counter::DestroyItem
                                                   : RewardFlights::Counter::ChangeItem,
                       RewardFlights::From(gameObject().Path() + "/Img"), 1);
    ClosePop();
}

void ItemPop::Use(int type) {
    if (!PopMotion::Accepts(*this)) return;
    // A pop opened while the board still moved may be pressed in the battle
    // that followed: an item armed then would play the board during the wave.
    GameManager* round = FieldManager::Instance().roundController();
    if (!round || !round->InPlayerTurn()) {
        ToastManager::Instance().Show(Texts::Get(TextId::ItemNotNow));
        return;
    }
    if (type == ItemModel::kChange) {
        // The stock is read again at the press, since it may have changed after Arm chose the
        // button.
        if (OwnedOf(type) != 0)
            ChangeHead();
        else
            ToastManager::Instance().Show(Texts::Get(TextId::ItemNoneLeft));
    } else if (type == ItemModel::kDestroy) {
        if (OwnedOf(type) != 0)
            DestroyBrick();
        else
            ToastManager::Instance().Show(Texts::Get(TextId::ItemNoneLeft));
    }
}

void ItemPop::DestroyBrick() { StartItemMode(TextId::ItemPickDestroy, true); }
void ItemPop::ChangeHead() { StartItemMode(TextId::ItemPickChange, false); }

// Nothing is spent before ArmItem accepts. Both early returns leave the stock, the use count and
// the pop as they were, so the player can try again.
void ItemPop::StartItemMode(TextId hint, bool destroy) {
    GameManager* round = FieldManager::Instance().roundController();
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!round || !profile) {
        Debug::LogWarning("ItemPop: no level is being played; the item stays unused");
        return;
    }
    if (!round->ArmItem(destroy ? BoardItem::Destroy : BoardItem::Swap)) {
        ToastManager::Instance().Show(Texts::Get(TextId::ItemNotNow));
        return;
    }
    Engine& engine = Engine::Current();
    GameObject* hintToast = nullptr;
    if (_toastObj)
        hintToast =
            engine.templates().Instantiate(engine.world(), kToastPath, engine.world().Find("Canvas/Pop"));
    if (hintToast) {
        if (GameObject* label = hintToast->FindChild("Text"))
            if (auto* text = label->GetComponent<Text>()) LocalText::Bind(*text, hint);
        // A hint of an earlier item that never found its brick goes now.
        if (GameObject* old = ToastManager::Instance().itemUseToast.Get()) Destroy(*old);
        // Kept where HudPanel::ItemUseFinished looks for it, to remove the hint when the item is
        // done.
        ToastManager::Instance().itemUseToast = hintToast;
    }
    // Paid on arming, not when the brick is picked: with a stock of 2 and a UseTime of 1, the
    // stock becomes 1 and UseTime 2.
    if (destroy)
        profile->SetItemDestroyNum(profile->ItemDestroyNum() - 1);
    else
        profile->SetItemChangeNum(profile->ItemChangeNum() - 1);
    if (_model) ++_model->UseTime;
    HudPanel* hud = Hud();
    // Comes after the stock has changed, as the badges are drawn from the profile's counts.
    if (hud) hud->ItemBtnState();
    ClosePop();
    // Keeps a second item from being opened while this one waits for its brick; ItemUseFinished
    // opens the buttons again.
    if (hud) hud->ChangeBtnState(false);
}

void ItemPop::Inspect(FieldList& out) const {
    out.Field("itemType", itemType);
    out.Field("useTime", _model ? _model->UseTime : 0);
    out.Field("rewarded", _rewarded);
}

}  // namespace bw
