/*
 * Lays out the win pop and runs it. Build assembles the template; Start pays the level reward,
 * remembers the amount and moves the profile on to the next layer. The two buttons then either
 * return to layer selection or play a rewarded video whose success pays the same amount again and
 * returns.
 */
#include "screens/WinPop.h"

#include "data/GameBaseModel.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "round/FieldManager.h"
#include "round/SavedGameProgress.h"
#include "data/LevelReward.h"
#include "screens/LocalText.h"
#include "screens/PopCoinWallet.h"
#include "screens/RunPopParts.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenSound.h"
#include "services/Ads.h"

namespace bw {

void WinPop::Build(GameObject& root) {
    root.AddComponent<WinPop>();
    ScreenKit::BuildPop(root, TextId::WinTitle, PopSize::Tall, false);
    RunPopParts::Emblem(root, "Emblem", "Art/UI/Run/Trophy", {0, 260}, {340, 340});
    // For i = 0, 1, 2 the x positions are -150, 0 and 150, and the middle star sits 30 units
    // higher than its neighbours.
    for (int i = 0; i < 3; ++i)
        ScreenKit::Icon(root, "Star" + std::to_string(i + 1), KitIcon::Star, {0.5f, 0.5f},
                        {static_cast<float>(-150 + 150 * i), i == 1 ? 470.0f : 440.0f}, {110, 110});
    Text& message = UiFactory::Label(root, "Message", "", 52, {0.5f, 0.5f}, {0, 40}, {760, 80},
                                     TextAnchor::MiddleCenter, ScreenKit::kInk);
    LocalText::Bind(message, TextId::WinMessage);
    message.bold = true;
    RunPopParts::GoldGroup(root, {0, -110});
    PopCoinWallet::Build(root, {310, 250});
    RunPopParts::VideoButton(root, "Ads", TextId::WinDouble, {0, -300}, {500, 150});
    ScreenKit::MakeButton(root, "Return", TextId::Back, ButtonColour::Blue, {0.5f, 0.5f}, {0, -460}, {360, 140});
}

void WinPop::Start() {
    // When this is false, no button is bound and no coins are paid.
    if (!RunPopParts::Opens(*this, "Music/GameWin", _winClip)) return;
    _returnClick = RunPopParts::Bind(gameObject(), "Return", [this] { Return(); });
    _adsClick = RunPopParts::Bind(gameObject(), "Ads", [this] { AdsReward(); });
    _goldText = RunPopParts::GoldText(gameObject());
    // The amount is kept because Reward pays exactly this number again: a reward of 50 brings 100
    // in total with the video.
    _goldNum = RunPopParts::PayLevelReward(_goldText.Get());
    RunPopParts::FlyToWallet(gameObject(), _goldNum);
    std::shared_ptr<FieldModel> run = FieldManager::Instance().model;
    // Either may be absent, and then the profile is left as it is. Clearing layer 4 stores 5.
    if (GameBaseModel* profile = GameBaseModel::Instance().Get(); profile && run)
        profile->SetCurrentLayerNum(run->Layer() + 1);
}

void WinPop::Return() {
    // Ignores a click the pop no longer accepts, so leaving is not started a second time.
    if (!PopMotion::Accepts(*this)) return;
    PopMotion::CloseScreen(*this);
    FieldManager::Instance().ReturnMainDlg();
}

void WinPop::AdsReward() {
    if (!PopMotion::Accepts(*this)) return;
    Ref<WinPop> self = this;
    Ads::PlayAd(
        [self] {
            if (WinPop* pop = self.Get()) pop->Reward();
        },
        Ads::Ids().winBonusScenarioId);
}

void WinPop::Reward() {
    if (_bonusPaid || !PopMotion::Accepts(*this)) return;
    // Set before paying, so a repeated success callback stops at the check above.
    _bonusPaid = true;
    LevelReward::Pay(_goldNum);
    Return();
}

void WinPop::Inspect(FieldList& out) const {
    out.Field("goldNum", _goldNum);
    out.Field("bonusPaid", _bonusPaid);
}

}  // namespace bw
