#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace bw {

// The stamina-by-video pop (pop "AddStrPop"): closes itself, then asks for the
// stamina video; a watched video adds 5 stamina (no upper limit).
class StrPop : public Component {
public:
    static constexpr int kStaminaReward = 5;

    void Start() override;
    void PlayAd();
    void Close();
    // The video's reward; runs after the pop is gone, so it touches only the profile.
    static void Reward();

private:
    Subscription _closeSub, _rewardSub;
    bool _asked = false;
};

}  // namespace bw
