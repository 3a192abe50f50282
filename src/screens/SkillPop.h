#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Text;

// The talent screen (pop "SkillPop"): one slot per talent in table order, and
// the coin count, which follows every coin write while the screen is open.
class SkillPop : public Component {
public:
    static constexpr const char* kSlotPath = "Prefabs/UI/Slot/SkillSlot";

    void Start() override;
    void Close();
    void CoinShow();

private:
    Ref<Text> _coinText;
    Ref<GameObject> _content;
    Subscription _closeSub, _coinSub;
};

}  // namespace bw
