#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

// The plain layer list (screen "LvSelectDlg"): one numbered button per layer.
class LevelSelectDlg : public Component {
public:
    static constexpr const char* kSlotPath = "Prefabs/UI/Slot/LvSlot";

    void Awake() override;
    void Start() override;
    void ReturnDlg();

private:
    Ref<GameObject> _content;
    int _layerNum = 0;
    Subscription _returnSub;
};

}  // namespace bw
