#include "screens/FirstLvSlot.h"

#include <array>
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

const char* FirstLvSlot::LayerName(int layer) {
    static constexpr std::array<const char*, 10> kNames{
        "1:丛林花园", "2:深林秘境", "3:枯骨巢穴", "4:幽兰侵袭", "5.骷髅地",
        "6:迷雾沼泽", "7:水晶洞窟", "8:珊瑚海湾", "9:云端天宫", "10:暗夜魔城"};
    return layer >= 1 && layer <= static_cast<int>(kNames.size()) ? kNames[layer - 1] : nullptr;
}

void FirstLvSlot::Init(std::shared_ptr<FieldModel> levelModel) {
    _model = std::move(levelModel);
    _layer = _model->Layer();
    _lvText = ScreenControls::Find<Text>(gameObject(), "LvText");
    _clickSub = ScreenControls::OnClick(GetComponent<Button>(), [this] { LayerSelect(); });
    InfoShow();
}

void FirstLvSlot::InfoShow() {
    if (const char* name = LayerName(_layer); name && _lvText) _lvText->text = name;
    Image* picture = GetComponent<Image>();
    if (_model->isLock) {
        if (luckImgObj) luckImgObj->SetActive(false);
    } else {
        if (Button* button = GetComponent<Button>()) button->interactable = false;
        if (picture) picture->color = kLockedTint;
    }
    sprite = Sprite::Load("Art/UI/Dlg/FirstLvSelectDlg/Layer" + std::to_string(_layer));
    if (picture) picture->sprite = sprite;
    ShowProgress();
}

// The card's badge: stars for a layer already won, the present challenge, or closed.
void FirstLvSlot::ShowProgress() {
    const int unlocked = GameBaseModel::Instance() ? GameBaseModel::Instance()->CurrentMaxLayerNum() : 0;
    const bool won = _model->isLock && _layer < unlocked;
    if (GameObject* stars = gameObject().Find("Stars")) stars->SetActive(won);
    if (GameObject* state = gameObject().Find("State"))
        if (Text* label = state->GetComponent<Text>())
            label->text = !_model->isLock ? "通关上一章解锁" : won ? "已通关" : "点击开始 · 体力-1";
}

void FirstLvSlot::LayerSelect() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) {
        Debug::LogWarning("FirstLvSlot: no player profile");
        return;
    }
    if (profile->Strength() <= 0) {
        UIManager::Instance().LoadPop("AddStrPop");
        return;
    }
    FieldManager::Instance().LoadLevel(_model);
}

void FirstLvSlot::Inspect(FieldList& out) const {
    out.Field("layer", _layer);
    out.Field("open", _model && _model->isLock);
    out.Field("lockShown", luckImgObj && luckImgObj->activeSelf());
}

}  // namespace bw
