#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Button;
class Text;

// The top bar of the menus (screen "Hud"): stamina with its add button and the
// recovery info, coins, and the settings button. Labels follow the profile's
// events while the bar lives; a fresh bar shows the stored values at once.
class Hud : public Component {
public:
    static constexpr float kInfoSeconds = 2;

    void Start() override;
    void Inspect(FieldList& out) const override;

    void AddStrPanel();
    // Shows the recovery info and hides it 2 s of game time later (each tap its own hide).
    void StrInfoShow();
    void SetPop();
    void ChangeStr(int num);
    void CountDownSet();
    void CoinShow();
    void StrInfoHide();

private:
    Ref<Text> _strNum;
    Ref<Button> _addStrBtn;
    Ref<Button> _strinfo;
    Ref<GameObject> _strToast;
    Ref<Button> _setBtn;
    Ref<Text> _goldText;
    Subscription _addSub, _infoSub, _setSub, _strSub, _countDownSub, _coinSub;
};

}  // namespace bw
