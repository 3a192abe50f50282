#pragma once

#include <array>
#include <vector>

#include "data/GameSettings.h"
#include "data/Texts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Toggle;

// The settings pop (pop "SetPop"): music and effect switches driving the audio
// service (in memory only, both on at every start), the player's own switches
// (kept in their preference keys, see GameSettings) and the language button,
// which goes to the next language. Opened from a battle it also shows a return
// button that gives the run up.
class SetPop : public Component {
public:
    enum class Kind { Music, Effects, Setting };
    struct Row {
        const char* name;  // the toggle's child name
        TextId caption;
        Kind kind;
        GameSettings::Switch setting;  // for Kind::Setting
    };
    static constexpr std::array kRows{
        Row{"AudioSet", TextId::SettingsMusic, Kind::Music, {}},
        Row{"AudioClipSet", TextId::SettingsSound, Kind::Effects, {}},
        Row{"ReducedMotion", TextId::SettingsReducedMotion, Kind::Setting, GameSettings::Switch::ReducedMotion},
        Row{"LargerText", TextId::SettingsLargerText, Kind::Setting, GameSettings::Switch::LargerText},
        Row{"HighContrast", TextId::SettingsHighContrast, Kind::Setting, GameSettings::Switch::HighContrast},
        Row{"TapToSwap", TextId::SettingsTapToSwap, Kind::Setting, GameSettings::Switch::TapToSwap},
    };
    static constexpr float kRowHeight = 126;  // 48 dp on a 411 dp wide phone
    static constexpr float kRowPitch = 136;

    void Start() override;
    // Called by the battle HUD right after it opened the pop.
    void SetReturnBtn();

    void ChangeAudio(bool check);
    void ChangeAudioClip(bool check);
    void NextLanguage();
    void ReturnDlg();
    void Close();

private:
    void BindRow(const Row& row);

    Ref<Toggle> _audioToggle;
    Ref<Toggle> _audioClipToggle;
    std::vector<Subscription> _rowSubs;
    Subscription _closeSub, _returnSub, _languageSub;
};

}  // namespace bw
