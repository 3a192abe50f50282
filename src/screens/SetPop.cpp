/*
 * Connects two switches, a close button and an optional return button to the audio service and the
 * pop's closing. Start binds the controls and then applies the profile's settings through the same
 * callbacks a player's tap would use. SetReturnBtn looks up its own button, so it does not depend
 * on Start having run.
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
    // Subscribed before the profile is applied below: with voice false, SetIsOn(false) flips the
    // switch and so reaches ChangeAudio(false). In the reverse order the switch would show off
    // while the music was never told.
    if (_audioToggle)
        _audioSub = _audioToggle->onValueChanged.Subscribe([this](bool on) { ChangeAudio(on); });
    if (_audioClipToggle)
        _clipSub = _audioClipToggle->onValueChanged.Subscribe([this](bool on) { ChangeAudioClip(on); });
    _closeSub = ScreenControls::OnClick(root, "Close", [this] { Close(); });
    if (GameBaseModel* profile = GameBaseModel::Instance().Get()) {
        // The profile's voice goes with the music switch and its sound with the effects switch.
        if (_audioToggle) _audioToggle->SetIsOn(profile->voice);
        if (_audioClipToggle) _audioClipToggle->SetIsOn(profile->sound);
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

void SetPop::ReturnDlg() {
    UIManager::Instance().LoadPop("LosePop");
    Close();
}

void SetPop::Close() { PopMotion::CloseScreen(*this); }

}  // namespace bw
