#include "screens/PopCoinWallet.h"

#include <algorithm>
#include <utility>

#include "data/GameBaseModel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/PopMotion.h"
#include "screens/RewardFlight.h"
#include "screens/ScreenKit.h"

namespace bw {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};

int ProfileCoins() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    return profile ? profile->Cion() : 0;
}

}  // namespace

void PopCoinWallet::Build(GameObject& pop, Vec2 position) {
    Image& well = ScreenKit::Inset(pop, kName, kMiddle, position, {250, 90});
    GameObject& wallet = well.gameObject();
    ScreenKit::Icon(wallet, "Icon", KitIcon::Coin, {0, 0.5f}, {14, 0}, {66, 66});
    Text& count = UiFactory::Label(wallet, "Num", "", 42, {0, 0.5f}, {88, 0}, {150, 70}, TextAnchor::MiddleLeft,
                                   ScreenKit::kInk);
    count.bold = true;
    wallet.AddComponent<PopCoinWallet>();
}

void PopCoinWallet::ShowCount(int coins) {
    if (GameObject* num = gameObject().FindChild("Num"))
        if (auto* label = num->GetComponent<Text>()) label->text = std::to_string(std::max(0, coins));
}

void PopCoinWallet::Paid(int coins, std::string fromPath) {
    _coins = coins;
    _from = std::move(fromPath);
    _waiting = coins > 0;
    // Until the coins land the total shows what the player had before.
    ShowCount(ProfileCoins() - std::max(0, coins));
}

void PopCoinWallet::Update() {
    if (!_waiting) return;
    // The pictures start once the pop stands still, so that they leave from and
    // land on where the reward line and the total finally are.
    GameObject* pop = gameObject().parent();
    const PopMotion* motion = pop ? pop->GetComponent<PopMotion>() : nullptr;
    if (motion && !motion->opened() && !motion->closing()) return;
    _waiting = false;
    const std::string self = gameObject().Path();
    const bool flies = RewardFlights::FlyTo(RewardFlights::Counter::Coins, self + "/Num", self + "/Icon",
                                            RewardFlights::From(_from), _coins);
    if (!flies) ShowCount(ProfileCoins());
}

}  // namespace bw
