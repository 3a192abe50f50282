/*
 * Pays the coin gift for a press on the rating button and then closes the prompt. The payment does
 * not wait for the store: the callback given to the store call only writes a log line.
 */
#include "screens/EvaluatePop.h"

#include "data/GameBaseModel.h"
#include "data/Texts.h"
#include "platform/config/BuildConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "screens/MenuServices.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
#include "screens/RewardFlight.h"
#include "screens/ToastManager.h"

namespace bw {

void EvaluatePop::Start() {
    _goSub = ScreenControls::OnClick(go.Get(), [this] { GoEvaluate(); });
    _closeSub = ScreenControls::OnClick(close.Get(), [this] { Close(); });
}

void EvaluatePop::GoEvaluate() {
    // The flag is set before anything else runs, so a second press while the pop is still there
    // pays nothing.
    if (_done) return;
    _done = true;
    MenuServices::OpenStoreReview(BuildConfig::Active().store.appId, [](bool opened) {
        if (opened) Debug::Log("打开游戏评论区成功");
    });
    if (GameBaseModel* profile = GameBaseModel::Instance().Get()) {
        profile->SetCion(profile->Cion() + kCoinGift);
        // The coins fly from the pop's own "Go" object, found by its path, so this comes before
        // Close.
        RewardFlights::Fly(RewardFlights::Counter::Coins, RewardFlights::From(gameObject().Path() + "/Go"),
                           kCoinGift);
    }
    ToastManager::Instance().Show(Texts::Get(TextId::RateCoins));
    Close();
}

void EvaluatePop::Close() { PopMotion::CloseScreen(*this); }

}  // namespace bw
