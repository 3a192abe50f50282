/*
 * Fills one layer card from its model and answers taps on it. Despite its name, the model's isLock
 * is true when the layer is open, and every test here reads it that way. An open card reacts
 * through its Button and LayerSelect, a closed one through the pointer handler, since its Button
 * is switched off.
 */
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
#include "screens/LocalText.h"
#include "screens/ScreenControls.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"

namespace bw {

std::optional<TextId> FirstLvSlot::LayerName(int layer) {
    static constexpr std::array kNames{TextId::Chapter1, TextId::Chapter2, TextId::Chapter3, TextId::Chapter4,
                                       TextId::Chapter5, TextId::Chapter6, TextId::Chapter7, TextId::Chapter8,
                                       TextId::Chapter9, TextId::Chapter10};
    // Layer 1 maps to index 0. Layers 0 and 11 fall outside the table and give nullopt, so the
    // lookup below stays in range.
    if (layer < 1 || layer > static_cast<int>(kNames.size())) return std::nullopt;
    return kNames[static_cast<size_t>(layer - 1)];
}

// Must run before the card is of use, and with a non-null model: the model is read here without a
// check.
void FirstLvSlot::Init(std::shared_ptr<FieldModel> levelModel) {
    _model = std::move(levelModel);
    _layer = _model->Layer();
    _lvText = ScreenControls::Find<Text>(gameObject(), "LvText");
    _clickSub = ScreenControls::OnClick(GetComponent<Button>(), [this] { LayerSelect(); });
    InfoShow();
}

void FirstLvSlot::InfoShow() {
    if (std::optional<TextId> name = LayerName(_layer); name && _lvText) LocalText::Bind(*_lvText, *name);
    Image* picture = GetComponent<Image>();
    if (_model->isLock) {
        if (luckImgObj) luckImgObj->SetActive(false);
    } else {
        // Stops LayerSelect from being reached on a closed card; the tap is then answered by
        // OnUiPointerClick.
        if (Button* button = GetComponent<Button>()) button->interactable = false;
        if (picture) picture->color = kLockedTint;
    }
    sprite = Sprite::Load("Art/UI/Dlg/FirstLvSelectDlg/Layer" + std::to_string(_layer));
    if (picture) picture->sprite = sprite;
    ShowProgress();
}

// The card's badge: stars for a layer already won, the present challenge, or closed.
void FirstLvSlot::ShowProgress() {
    // Without a profile this is 0, so no layer counts as won. With 3 as the highest unlocked
    // layer, open cards 1 and 2 get stars, while card 3 shows the start label.
    const int unlocked = GameBaseModel::Instance() ? GameBaseModel::Instance()->CurrentMaxLayerNum() : 0;
    const bool won = _model->isLock && _layer < unlocked;
    if (GameObject* stars = gameObject().Find("Stars")) stars->SetActive(won);
    if (GameObject* state = gameObject().Find("State"))
        if (Text* label = state->GetComponent<Text>())
            LocalText::Bind(*label, !_model->isLock ? TextId::ChapterLocked
                                    : won           ? TextId::ChapterCleared
                                                    : TextId::ChapterStart);
}

void FirstLvSlot::LayerSelect() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) {
        Debug::LogWarning("FirstLvSlot: no player profile");
        return;
    }
    // Only tests the stamina; nothing is subtracted in this method. At zero the level is not
    // loaded.
    if (profile->Strength() <= 0) {
        UIManager::Instance().LoadPop("AddStrPop");
        return;
    }
    FieldManager::Instance().LoadLevel(_model);
}

void FirstLvSlot::OnUiPointerClick(PointerEventData&) {
    // The test keeps the toast off open cards, whose taps belong to the Button. A closed layer 4
    // names chapter 3, the one before it.
    if (_model && !_model->isLock)
        ToastManager::Instance().Show(Texts::Format(TextId::ChapterLockedWhy, {std::to_string(_layer - 1)}));
}

void FirstLvSlot::Inspect(FieldList& out) const {
    out.Field("layer", _layer);
    out.Field("open", _model && _model->isLock);
    out.Field("lockShown", luckImgObj && luckImgObj->activeSelf());
}

}  // namespace bw
