#include "screens/StrPop.h"

#include "data/GameBaseModel.h"
#include "data/Texts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "screens/MenuServices.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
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
    MenuServices::PlayAd(&StrPop::Reward, MenuServices::StaminaScenarioId());
}

void StrPop::Reward() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) return;
    profile->SetStrength(profile->Strength() + kStaminaReward);
    ToastManager::Instance().Show(Texts::Get(TextId::StaminaClaimed));
}

void StrPop::Close() { PopMotion::CloseScreen(*this); }

}  // namespace bw
