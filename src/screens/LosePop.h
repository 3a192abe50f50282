#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class GameObject;
class Text;

// The lose pop: the run is over (the revive was declined or used, or the
// player left through the HUD or the settings). Pays the current level's coin
// reward when it opens, then leads back to layer selection or restarts the run.
class LosePop : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Pop/LosePop";
    static void Build(GameObject& root);

    void Start() override;
    void Inspect(FieldList& out) const override;

    int goldNum() const { return _goldNum; }

private:
    void Return();
    void Restart();

    Subscription _returnClick, _restartClick;
    Ref<Text> _goldText;
    AudioClipPtr _loseClip, _clickClip;
    int _goldNum = 0;
};

}  // namespace bw
