#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class AudioSource;

// Answers "what does the player hear?": the background music on one source and
// the one-shot effects on another, switched on and off by the settings.
class AudioManager : public Component {
public:
    static AudioManager* Instance();  // the live audio service, or null
    void Play();
    void Stop();
    void PlayClip();
    void StopClip();
    void AudioClipPlay(const AudioClipPtr& clip);  // one-shot effect ("Music/Shoot", ...)
    void AudioBgmPlay(const AudioClipPtr& clip);

    // The two sources; wired by the scene that carries the service.
    Ref<AudioSource> audioBg;
    Ref<AudioSource> audioClip;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AudioManager* _instance = nullptr;
};

}  // namespace bw
