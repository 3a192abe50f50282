/*
 * Connects the settings pop's named controls to the services behind them. Start binds the rows in
 * kRows and then applies the profile's voice and sound flags through those bindings, so the audio
 * service hears of them by the same path as a tap. Setting rows read and write GameSettings
 * directly. The subscriptions are members, so the handlers that capture this belong to the pop.
 */
#include "screens/SetPop.h"

#include "data/GameBaseModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Toggle.h"
#include "screens/MenuServices.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"

namespace bw {

void SetPop::Start() {
    GameObject& root = gameObject();
    _audioToggle = ScreenControls::Find<Toggle>(root, "AudioSet");
    _audioClipToggle = ScreenControls::Find<Toggle>(root, "AudioClipSet");
    // Both start on without a word, so only a setting that is off makes a call (once).
    for (Toggle* toggle : {_audioToggle.Get(), _audioClipToggle.Get()})
        if (toggle) toggle->SetIsOnWithoutNotify(true);
    // Must come before the SetIsOn calls below: with voice false, the switch from on to off
    // reaches ChangeAudio(false) only through the subscription made here.
    for (const Row& row : kRows) BindRow(row);
    _closeSub = ScreenControls::OnClick(root, "Close", [this] { Close(); });
    _languageSub = ScreenControls::OnClick(root, "LanguageBtn", [this] { NextLanguage(); });
    if (GameBaseModel* profile = GameBaseModel::Instance().Get()) {
        if (_audioToggle) _audioToggle->SetIsOn(profile->voice);
        if (_audioClipToggle) _audioClipToggle->SetIsOn(profile->sound);
    }
}

void SetPop::BindRow(const Row& row) {
    Toggle* toggle = ScreenControls::Find<Toggle>(gameObject(), row.name);
    if (!toggle) return;
    switch (row.kind) {
        case Kind::Music:
            _rowSubs.push_back(toggle->onValueChanged.Subscribe([this](bool on) { ChangeAudio(on); }));
            break;
        case Kind::Effects:
            _rowSubs.push_back(toggle->onValueChanged.Subscribe([this](bool on) { ChangeAudioClip(on); }));
            break;
        case Kind::Setting:
            // Set silently and before subscribing, so showing the stored value does not write it
            // back.
            toggle->SetIsOnWithoutNotify(GameSettings::Instance().IsOn(row.setting));
            _rowSubs.push_back(toggle->onValueChanged.Subscribe(
                [setting = row.setting](bool on) { GameSettings::Instance().Set(setting, on); }));
            break;
    }
}

void SetPop::SetReturnBtn() {
    GameObject* back = ScreenControls::Object(gameObject(), "ReturnBtn");
    if (!back) return;
    back->SetActive(true);
    _returnSub = ScreenControls::OnClick(gameObject(), "ReturnBtn", [this] { ReturnDlg(); });
}

void SetPop::ChangeAudio(bool check) { MenuServices::SetMusic(check); }

void SetPop::ChangeAudioClip(bool check) { MenuServices::SetEffects(check); }

void SetPop::NextLanguage() {
    GameSettings& settings = GameSettings::Instance();
    // Two languages take turns; a current language other than Chinese leads to Chinese.
    settings.SetLanguage(settings.language() == Language::Chinese ? Language::English : Language::Chinese);
}

void SetPop::ReturnDlg() {
    // The next pop is loaded before this one starts to close.
    UIManager::Instance().LoadPop("LosePop");
    Close();
}

void SetPop::Close() { PopMotion::CloseScreen(*this); }

}  // namespace bw
