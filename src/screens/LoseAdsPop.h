#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace bw {

class GameObject;

// The revive offer: the home base has fallen for the first time in this level
// instance. A rewarded video revives the battle; declining opens the lose pop.
// It pays no coins.
class LoseAdsPop : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Pop/LoseAdsPop";
    static void Build(GameObject& root);

    void Start() override;

    // The revive video's success. Revives only while the offer is still open
    // and the run it was made for is still lost.
    void AdsReward();

private:
    void Return();
    void AdsPlay();

    Subscription _returnClick, _adsClick;
    AudioClipPtr _loseClip, _clickClip;
};

}  // namespace bw
