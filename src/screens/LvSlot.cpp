/*
 * Shows one layer as a button and starts its level when pressed. Init stores the model and then
 * lets InfoShow and BtnState draw the open or closed look. In both, the model's isLock being true
 * means the layer is open.
 */
#include "screens/LvSlot.h"

#include <string>

#include "data/GameBaseModel.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "round/FieldManager.h"
#include "screens/ScreenControls.h"
#include "screens/UIManager.h"

namespace bw {

// The model must not be null, because the two display steps read it unchecked. The label has to be
// found before InfoShow writes to it.
void LvSlot::Init(std::shared_ptr<FieldModel> levelModel) {
    _model = std::move(levelModel);
    _lvText = ScreenControls::Find<Text>(gameObject(), "LvText");
    _clickSub = ScreenControls::OnClick(GetComponent<Button>(), [this] { GameStart(); });
    InfoShow();
    BtnState();
}

// An open layer shows its number; a closed one hides the label and leaves _layer at its old value.
void LvSlot::InfoShow() {
    if (_model->isLock) {
        _layer = _model->Layer();
        if (_lvText) _lvText->text = std::to_string(_layer);
    } else if (_lvText) {
        _lvText->gameObject().SetActive(false);
    }
}

void LvSlot::BtnState() {
    if (_model->isLock) {
        if (luckImgObj) luckImgObj->SetActive(false);
        return;
    }
    if (!btn) return;
    // A closed layer's button stops reacting, which is what keeps GameStart from being reached by
    // a press.
    btn->interactable = false;
    if (auto* picture = btn->GetComponent<Image>()) picture->sprite = unlockSprite;
}

void LvSlot::GameStart() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) {
        Debug::LogWarning("LvSlot: no player profile");
        return;
    }
    // With no stamina left, the refill pop opens instead of the level. Nothing is deducted here.
    if (profile->Strength() == 0) {
        UIManager::Instance().LoadPop("AddStrPop");
        return;
    }
    FieldManager::Instance().LoadLevel(_model);
}

// Can be called before Init: with no model it reports layer 0 and not open.
void LvSlot::Inspect(FieldList& out) const {
    out.Field("layer", _model ? _model->Layer() : 0);
    out.Field("open", _model && _model->isLock);
}

}  // namespace bw
