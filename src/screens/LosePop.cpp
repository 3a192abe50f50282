/*
 * Ends a run that is lost for good. Start pays the level's coins as soon as the pop is allowed to
 * open, so the payment does not depend on which button is pressed afterwards. Both exits first ask
 * whether the pop still accepts input, then close it and hand control to the FieldManager, either
 * to the main screens or to a new run.
 */
#include "screens/LosePop.h"

#include <string>

#include "data/GameBaseModel.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "round/FieldManager.h"
#include "round/SavedGameProgress.h"
#include "data/LevelReward.h"
#include "screens/PopCoinWallet.h"
#include "screens/RunPopParts.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenSound.h"

namespace bw {

void LosePop::Build(GameObject& root) {
    root.AddComponent<LosePop>();
    ScreenKit::BuildPop(root, TextId::LoseTitle, PopSize::Wide, false);
    RunPopParts::Emblem(root, "Emblem", ScreenKit::IconSprite(KitIcon::HeartEmpty), {0, 190}, {220, 220});
    RunPopParts::GoldGroup(root, {0, -20});
    PopCoinWallet::Build(root, {310, 190});
    ScreenKit::MakeButton(root, "Return", TextId::Back, ButtonColour::Blue, {0.5f, 0.5f}, {-200, -250}, {360, 140});
    ScreenKit::MakeButton(root, "Restart", TextId::Restart, ButtonColour::Green, {0.5f, 0.5f}, {200, -250},
                          {360, 140});
}

void LosePop::Start() {
    // This check must stay ahead of the payment below: a pop that may not open returns here and
    // pays nothing.
    if (!RunPopParts::Opens(*this, "Music/GameWin", _loseClip)) return;
    _returnClick = RunPopParts::Bind(gameObject(), "Return", [this] { Return(); });
    _restartClick = RunPopParts::Bind(gameObject(), "Restart", [this] { Restart(); });
    _clickClip = ScreenSound::Load("Music/BtnClick");
    _goldText = RunPopParts::GoldText(gameObject());
    // The amount paid is kept, because the coin flight, goldNum() and Inspect all report this same
    // number.
    _goldNum = RunPopParts::PayLevelReward(_goldText.Get());
    RunPopParts::FlyToWallet(gameObject(), _goldNum);
}

void LosePop::Return() {
    if (!PopMotion::Accepts(*this)) return;
    ScreenSound::Play(_clickClip);
    PopMotion::CloseScreen(*this);
    FieldManager::Instance().ReturnMainDlg();
}

void LosePop::Restart() {
    if (!PopMotion::Accepts(*this)) return;
    PopMotion::CloseScreen(*this);
    // The time scale is global and outlives the pop, so it is set back to normal speed before the
    // new run begins.
    Time::SetTimeScale(1);
    FieldManager::Instance().Restart();
}

void LosePop::Inspect(FieldList& out) const { out.Field("goldNum", _goldNum); }

}  // namespace bw
