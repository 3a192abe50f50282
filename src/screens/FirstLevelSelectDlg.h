#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Button;
class Scrollbar;

// Layer selection (screen "FirstLvSelectDlg"): one card per layer in a
// horizontal strip, moved one layer per arrow press by the scrollbar, opening on
// the highest unlocked layer. The return button goes back to the main menu.
class FirstLevelSelectDlg : public Component {
public:
    static constexpr const char* kSlotPath = "Prefabs/UI/Slot/FirstLvSlot";

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(FieldList& out) const override;

    void SetCurrentLevel();
    void LeftChange();
    void RightChange();
    void ReturnDlg();

private:
    // Scrollbar distance between two neighbouring layers; 0 with one layer.
    float Step() const;
    // The card the bar shows at `value`, 0 for the first.
    int CardAt(float value) const;
    float ValueOfCard(int card) const;
    // Where a swipe from `from` to `to` settles: the next card its way, at most.
    float SettleAfterSwipe(float from, float to) const;
    // The arrows show only where there is a card to go to.
    void ShowArrows();

    Ref<GameObject> _content;
    int _layerNum = 0;
    Ref<Button> _leftBtn, _rightBtn, _returnBtn;
    Ref<Scrollbar> _scrollbar;
    float _minBarValue = 0;
    Subscription _leftSub, _rightSub, _returnSub;
};

}  // namespace bw
