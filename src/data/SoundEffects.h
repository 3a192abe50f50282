#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/PortRef.h"

namespace bw {

// The one-shot sound effects, for the layers below the audio service: the
// audio service implements this and registers itself when it wakes. Without
// one (a headless test scene) effects are silent.
class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    virtual void AudioClipPlay(const AudioClipPtr& clip) = 0;

    // Plays `clip` on the registered service, if there is one.
    static void Play(const AudioClipPtr& clip) {
        if (SoundEffects* effects = _registered.Get(); effects && clip) effects->AudioClipPlay(clip);
    }

protected:
    static void Register(SoundEffects* effects) { _registered = effects; }

private:
    static inline PortRef<SoundEffects> _registered;
};

}  // namespace bw
