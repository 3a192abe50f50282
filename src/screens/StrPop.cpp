#include "screens/StrPop.h"

#include "data/GameBaseModel.h"
#include "data/Texts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "screens/MenuServices.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
#include "screens/RewardFlight.h"
#include "screens/ToastManager.h"

namespace bw {

void StrPop::Start() {
    _closeSub = ScreenControls::OnClick(gameObject(), "Close", [this] { Close(); });
    _rewardSub = ScreenControls::OnClick(gameObject(), "Reward", [this] { PlayAd(); });
}

void StrPop::PlayAd() {
    // One video per pop, however fast the button is pressed.
    if (_asked) return;
    _asked = true;
    Close();
    // Reward is static, so the callback carries no pointer to this pop, which Close has already
    // sent away.
    MenuServices::PlayAd(&StrPop::Reward, MenuServices::StaminaScenarioId());
}

void StrPop::Reward() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) return;
    profile->SetStrength(profile->Strength() + kStaminaReward);
    // The pop is gone by now: the points fly from the middle of the screen.
    RewardFlights::Fly(RewardFlights::Counter::Stamina, RewardFlights::From(""), kStaminaReward);
    ToastManager::Instance().Show(Texts::Get(TextId::StaminaClaimed));
}

void StrPop::Close() { PopMotion::CloseScreen(*this); }

}  // namespace bw
