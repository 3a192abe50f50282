/*
 * Offers a lost run one way on and one way out. The template names its buttons "Ads" and "Return",
 * and Start binds handlers by those names, so both sides must change together. Declining closes
 * the offer and loads the lose pop; the video's success comes back later through a callback, which
 * checks the pop and then the run before reviving the battle.
 */
#include "screens/LoseAdsPop.h"

#include "platform/engine/GameObject.h"
#include "platform/os/Debug.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "round/SavedGameProgress.h"
#include "screens/LocalText.h"
#include "screens/RunPopParts.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenSound.h"
#include "screens/UIManager.h"
#include "services/Ads.h"

namespace bw {

void LoseAdsPop::Build(GameObject& root) {
    root.AddComponent<LoseAdsPop>();
    ScreenKit::BuildPop(root, TextId::LoseAdsTitle, PopSize::Tall, false);
    RunPopParts::Emblem(root, "Emblem", "Art/UI/Run/ReviveHeart", {0, 250}, {340, 330});
    Text& message = UiFactory::Label(root, "Message", "", 50, {0.5f, 0.5f}, {0, 10}, {760, 160},
                                     TextAnchor::MiddleCenter, ScreenKit::kInk);
    LocalText::Bind(message, TextId::LoseAdsMessage);
    message.lineSpacing = 1.3f;
    RunPopParts::VideoButton(root, "Ads", TextId::Revive, {0, -230}, {480, 150});
    ScreenKit::MakeButton(root, "Return", TextId::GiveUp, ButtonColour::Grey, {0.5f, 0.5f}, {0, -400}, {360, 140});
}

void LoseAdsPop::Start() {
    // When the pop may not open, nothing is bound or loaded.
    if (!RunPopParts::Opens(*this, "Music/GameEnd", _loseClip)) return;
    _returnClick = RunPopParts::Bind(gameObject(), "Return", [this] { Return(); });
    _adsClick = RunPopParts::Bind(gameObject(), "Ads", [this] { AdsPlay(); });
    _clickClip = ScreenSound::Load("Music/BtnClick");
}

void LoseAdsPop::Return() {
    if (!PopMotion::Accepts(*this)) return;
    ScreenSound::Play(_clickClip);
    PopMotion::CloseScreen(*this);
    UIManager::Instance().LoadPop("LosePop");
}

void LoseAdsPop::AdsPlay() {
    if (!PopMotion::Accepts(*this)) return;
    // The video ends long after this call returns, so the callback holds a Ref and looks the pop
    // up again instead of keeping a bare pointer.
    Ref<LoseAdsPop> self = this;
    Ads::PlayAd(
        [self] {
            if (LoseAdsPop* pop = self.Get()) pop->AdsReward();
        },
        Ads::Ids().reviveScenarioId);
}

void LoseAdsPop::AdsReward() {
    if (!PopMotion::Accepts(*this)) return;
    // The run can change while the video plays. Without a round, or with one that is not over, the
    // offer stays open and nothing is revived.
    GameManager* round = FieldManager::Instance().roundController();
    if (!round || !round->IsGameOver()) {
        Debug::LogWarning("revive: the run it was offered for is over");
        return;
    }
    // Gone at once: the revived battle must not sit under the offer.
    Destroy(gameObject());
    FieldManager::Instance().Revive();
}

}  // namespace bw
