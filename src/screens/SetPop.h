#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Toggle;

// The settings pop (pop "SetPop"): music and effect switches driving the audio
// service (in memory only, both on at every start). Opened from a battle it also
// shows a return button that gives the run up.
class SetPop : public Component {
public:
    void Start() override;
    // Called by the battle HUD right after it opened the pop.
    void SetReturnBtn();

    void ChangeAudio(bool check);
    void ChangeAudioClip(bool check);
    void ReturnDlg();
    void Close();

private:
    Ref<Toggle> _audioToggle;
    Ref<Toggle> _audioClipToggle;
    Subscription _audioSub, _clipSub, _closeSub, _returnSub;
};

}  // namespace bw
