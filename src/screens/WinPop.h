#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class GameObject;
class Text;

// The win pop: the layer's last level is cleared. Pays that level's coin
// reward when it opens, unlocks the next layer, and offers the same coins once
// more for a rewarded video.
class WinPop : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Pop/WinPop";
    static void Build(GameObject& root);

    void Start() override;
    void Inspect(FieldList& out) const override;

    int goldNum() const { return _goldNum; }
    // The bonus video's success: the coins again, then back to layer selection.
    // Paid once, and only while the pop is still open.
    void Reward();

private:
    void Return();
    void AdsReward();

    Subscription _returnClick, _adsClick;
    Ref<Text> _goldText;
    AudioClipPtr _winClip;
    int _goldNum = 0;
    bool _bonusPaid = false;
};

}  // namespace bw
