#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

class GameObject;

// The player's coin total on a pop that pays coins (the win and lose pops),
// "Wallet" with its picture "Wallet/Icon" and count "Wallet/Num". The profile
// holds the coins from the moment they are paid; once the pop has opened they
// fly from the pop's reward line into the total, which counts up as they land.
class PopCoinWallet : public Component {
public:
    static constexpr const char* kName = "Wallet";
    static void Build(GameObject& pop, Vec2 position);

    // `coins` were just paid; they fly from the picture at `fromPath` (under the pop).
    void Paid(int coins, std::string fromPath);
    void Update() override;

private:
    void ShowCount(int coins);

    int _coins = 0;
    std::string _from;
    bool _waiting = false;
};

}  // namespace bw
