/*
 * Fills a scroll list with one slot per layer when the screen starts, and leads back to the
 * opening screen. Awake finds the list's content object, which Start needs as the parent for the
 * slots.
 */
#include "screens/LevelSelectDlg.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "screens/LayerModels.h"
#include "screens/LvSlot.h"
#include "screens/ScreenControls.h"
#include "screens/UIManager.h"

namespace bw {

void LevelSelectDlg::Awake() {
    _content = ScreenControls::Object(gameObject(), "Scroll View/Viewport/Content");
    _returnSub = ScreenControls::OnClick(gameObject(), "ReturnBtn", [this] { ReturnDlg(); });
}

void LevelSelectDlg::Start() {
    _layerNum = LayerModels::LayerCount();
    if (!_content) return;
    // A slot that can't be spawned, or lacks its LvSlot, is skipped and the rest still appear.
    for (auto& model : LayerModels::Build())
        if (GameObject* slot = Templates::Spawn(kSlotPath, _content.Get()))
            if (auto* button = slot->GetComponent<LvSlot>()) button->Init(model);
}

void LevelSelectDlg::ReturnDlg() {
    UIManager::Instance().LoadDlg("OpenDlg");
    Destroy(gameObject());
}

}  // namespace bw
