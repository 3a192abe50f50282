#pragma once

#include "data/SoundEffects.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class AudioSource;

// Answers "what does the player hear?": the background music on one source and
// the one-shot effects on another, switched on and off by the settings (the
// profile's voice and sound, on at every start). The music follows the game:
// the menu tune while no level is loaded, the battle tune while one is.
class AudioManager : public Component, public SoundEffects {
public:
    static constexpr const char* kMenuMusic = "Music/MenuBgm";
    static constexpr const char* kBattleMusic = "Music/BattleBgm";

    static AudioManager* Instance();  // the live audio service, or null
    void Play();
    void Stop();
    void PlayClip();
    void StopClip();
    void AudioClipPlay(const AudioClipPtr& clip) override;  // one-shot effect ("Music/Shoot", ...)
    void AudioBgmPlay(const AudioClipPtr& clip);

    // The two sources; wired by the scene that carries the service.
    Ref<AudioSource> audioBg;
    Ref<AudioSource> audioClip;
    // Switch between these as levels come and go; either may be null.
    AudioClipPtr menuMusic;
    AudioClipPtr battleMusic;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

private:
    Coroutine ChangeMusic(AudioClipPtr clip);
    void FollowTheGame();

    static inline AudioManager* _instance = nullptr;
    AudioClipPtr _wanted;  // the clip the music is changing to
    int _framesToNextLook = 0;
};

}  // namespace bw
