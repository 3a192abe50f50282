/*
 * Keeps the menu bar's stamina and coin labels in step with the player profile. Start finds the
 * controls, writes the stored values and subscribes to the profile's events, whose handlers then
 * rewrite single labels. Each handler checks its label first, so a template without one of them
 * still works.
 */
#include "screens/Hud.h"

#include <string>

#include "data/GameBaseModel.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/LocalText.h"
#include "screens/ScreenControls.h"
#include "screens/UIManager.h"

namespace bw {

void Hud::Start() {
    GameObject& root = gameObject();
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    _strNum = ScreenControls::Find<Text>(root, "Str/StrBtn/StrNum");
    // The stamina event reports changes only, so the first value is written by hand.
    if (_strNum && profile) _strNum->text = std::to_string(profile->Strength());

    _addStrBtn = ScreenControls::Find<Button>(root, "Str/StrAddBtn");
    _strinfo = ScreenControls::Find<Button>(root, "Str/StrBtn");
    _setBtn = ScreenControls::Find<Button>(root, "Set");
    _addSub = ScreenControls::OnClick(_addStrBtn.Get(), [this] { AddStrPanel(); });
    _infoSub = ScreenControls::OnClick(_strinfo.Get(), [this] { StrInfoShow(); });
    _setSub = ScreenControls::OnClick(_setBtn.Get(), [this] { SetPop(); });
    _strToast = ScreenControls::Object(root, "Str/StrTimeInfo");
    _goldText = ScreenControls::Find<Text>(root, "Gold/GoldNum");

    // The stamina and countdown events belong to the class and can be followed without a profile;
    // the coin event below belongs to one profile object and needs it.
    _strSub = GameBaseModel::ChangeStrEvent.Subscribe([this](int num) { ChangeStr(num); });
    _countDownSub = GameBaseModel::CountDownEvent.Subscribe([this] { CountDownSet(); });
    if (profile) _coinSub = profile->CoinEvent.Subscribe([this] { CoinShow(); });
    // Comes after the gold label is found, as it fills in the coins already owned.
    CoinShow();
}

void Hud::AddStrPanel() { UIManager::Instance().LoadPop("AddStrPop"); }

void Hud::SetPop() { UIManager::Instance().LoadPop("SetPop"); }

void Hud::StrInfoShow() {
    if (_strToast) _strToast->SetActive(true);
    // Fills in the text at once, without waiting for the next countdown event.
    CountDownSet();
    Invoke("StrInfoHide", kInfoSeconds, [this] { StrInfoHide(); });
}

void Hud::StrInfoHide() {
    if (_strToast) _strToast->SetActive(false);
}

void Hud::ChangeStr(int num) {
    // Uses the number the event carries, whereas CoinShow reads the profile again because its
    // event carries none.
    if (_strNum) _strNum->text = std::to_string(num);
}

void Hud::CountDownSet() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    GameObject* time = _strToast ? _strToast->FindChild("Time") : nullptr;
    Text* label = time ? time->GetComponent<Text>() : nullptr;
    // The time label is looked up anew on each call; if the info panel, its "Time" child or the
    // profile is missing, the text stays as it was.
    if (!profile || !label) return;
    // Below the maximum the label shows the countdown; at or above it, the full message.
    if (profile->Strength() < profile->StrengthMax)
        LocalText::Bind(*label, TextId::StaminaCountdown, {std::to_string(profile->Countdown())});
    else
        LocalText::Bind(*label, TextId::StaminaFull);
}

void Hud::CoinShow() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (_goldText && profile) _goldText->text = std::to_string(profile->Cion());
}

void Hud::Inspect(FieldList& out) const {
    // A label that was not found is reported as an empty string.
    out.Field("strNum", _strNum ? _strNum->text : std::string());
    out.Field("gold", _goldText ? _goldText->text : std::string());
    out.Field("infoShown", _strToast && _strToast->activeSelf());
}

}  // namespace bw
