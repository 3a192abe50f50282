/*
 * Builds a strip of layer cards and turns scrollbar values into card numbers and back. Awake finds
 * the controls and hooks up the swipe; Start spawns the cards, measures the bar and only then
 * scrolls to the player's layer. The conversions rest on two values set in Start, the layer count
 * and the bar's value at the first card, so nothing may scroll the strip before both are known.
 */
#include "screens/FirstLevelSelectDlg.h"

#include <algorithm>
#include <cmath>

#include "data/GameBaseModel.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scrollbar.h"
#include "screens/CardStripSnap.h"
#include "screens/FirstLvSlot.h"
#include "screens/LayerModels.h"
#include "screens/ScreenControls.h"
#include "screens/UIManager.h"

namespace bw {

void FirstLevelSelectDlg::Awake() {
    GameObject& root = gameObject();
    _content = ScreenControls::Object(root, "Scroll View/Viewport/Content");
    _scrollbar = ScreenControls::Find<Scrollbar>(root, "Scroll View/Bar");
    _leftBtn = ScreenControls::Find<Button>(root, "LeftBtn");
    _rightBtn = ScreenControls::Find<Button>(root, "RightBtn");
    _returnBtn = ScreenControls::Find<Button>(root, "ReturnBtn");
    _leftSub = ScreenControls::OnClick(_leftBtn.Get(), [this] { LeftChange(); });
    _rightSub = ScreenControls::OnClick(_rightBtn.Get(), [this] { RightChange(); });
    _returnSub = ScreenControls::OnClick(_returnBtn.Get(), [this] { ReturnDlg(); });
    if (GameObject* strip = ScreenControls::Object(root, "Scroll View")) {
        auto& snap = strip->AddComponent<CardStripSnap>();
        snap.bar = _scrollbar;
        // The snap component asks this dialog where a swipe should end, so swipes and arrows share
        // the same card positions.
        snap.settleOn = [this](float from, float to) { return SettleAfterSwipe(from, to); };
    }
}

void FirstLevelSelectDlg::Start() {
    _layerNum = LayerModels::LayerCount();
    if (_content)
        for (auto& model : LayerModels::Build())
            if (GameObject* slot = Templates::Spawn(kSlotPath, _content.Get()))
                if (auto* card = slot->GetComponent<FirstLvSlot>()) card->Init(model);
    // The strip's width is known once the new cards are laid out.
    Canvas::ForceUpdateCanvases();
    // Taken before SetCurrentLevel moves the bar: this resting value stands for card 0 from here
    // on, while the last card lies at 1.
    if (_scrollbar) _minBarValue = _scrollbar->value();
    SetCurrentLevel();
    ShowArrows();
}

// Checked each frame because the bar moves by swipes too, not just by the arrow buttons.
void FirstLevelSelectDlg::Update() { ShowArrows(); }

int FirstLevelSelectDlg::CardAt(float value) const {
    float step = Step();
    // With one layer or none the step is 0; leaving here avoids a division by zero and a clamp
    // whose upper bound would be -1.
    if (step <= 0) return 0;
    // Rounds to the nearest card. With five layers and a first value of 0 the step is 0.25, so a
    // value of 0.6 gives 2.4 and card 2.
    return std::clamp(static_cast<int>(std::lround((value - _minBarValue) / step)), 0, _layerNum - 1);
}

float FirstLevelSelectDlg::ValueOfCard(int card) const { return _minBarValue + Step() * static_cast<float>(card); }

float FirstLevelSelectDlg::SettleAfterSwipe(float from, float to) const {
    // A small push is a tap that slipped: the strip goes back to its card.
    constexpr float kMinShare = 0.12f;
    int start = CardAt(from);
    // The distance moved, in cards. With a step of 0.25, a swipe from 0.25 to 0.29 moves 0.16 of a
    // card and settles on card 2 at 0.5; one to 0.27 moves 0.08 and returns to 0.25. The lower
    // bound on the divisor covers a step of 0.
    float moved = (to - ValueOfCard(start)) / std::max(Step(), 1e-6f);
    int card = start;
    if (moved > kMinShare) card = start + 1;
    if (moved < -kMinShare) card = start - 1;
    return ValueOfCard(std::clamp(card, 0, std::max(_layerNum - 1, 0)));
}

void FirstLevelSelectDlg::ShowArrows() {
    if (!_scrollbar) return;
    int card = CardAt(_scrollbar->value());
    if (Button* left = _leftBtn.Get()) left->gameObject().SetActive(card > 0);
    if (Button* right = _rightBtn.Get()) right->gameObject().SetActive(card < _layerNum - 1);
}

float FirstLevelSelectDlg::Step() const {
    // A strip of n cards has n - 1 gaps between the first value and 1.
    return _layerNum > 1 ? (1 - _minBarValue) / static_cast<float>(_layerNum - 1) : 0;
}

void FirstLevelSelectDlg::SetCurrentLevel() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!_scrollbar || !profile) return;
    // Adds to the present value, so it lands on the right card only while the bar rests at card 0,
    // as it does in Start. Layers count from 1, hence the minus 1.
    _scrollbar->SetValue(_scrollbar->value() +
                         Step() * static_cast<float>(profile->CurrentMaxLayerNum() - 1));
}

void FirstLevelSelectDlg::LeftChange() {
    // Within 0.1 of the first card the press does nothing, which keeps the bar from being pushed
    // below its start.
    if (_scrollbar && std::abs(_scrollbar->value() - _minBarValue) >= 0.1f)
        _scrollbar->SetValue(_scrollbar->value() - Step());
}

void FirstLevelSelectDlg::RightChange() {
    if (_scrollbar && std::abs(_scrollbar->value() - 1) >= 0.1f)
        _scrollbar->SetValue(_scrollbar->value() + Step());
}

void FirstLevelSelectDlg::ReturnDlg() {
    UIManager::Instance().LoadDlg("OpenDlg");
    Destroy(gameObject());
}

void FirstLevelSelectDlg::Inspect(FieldList& out) const {
    out.Field("layerNum", _layerNum);
    out.Field("minBarValue", _minBarValue);
    out.Field("barValue", _scrollbar ? _scrollbar->value() : 0.0f);
}

}  // namespace bw
