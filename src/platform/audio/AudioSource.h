#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"

namespace bw {

// A sound source on an object: one clip played (optionally looping) with
// Play/Stop, plus one-shot clips that overlap it and each other. Volume 0
// mutes without refusing requests. Stops its sounds when disabled or destroyed.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return _volume; }
    // Applies to what is playing now too.
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays `clip` once at volume x scale, beside whatever else plays.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1);
    // The current device took the place of `previous` (the sound card finished opening
    // after the first frames): the clip this source still plays there starts again on the
    // current one. One-shots are short and are not carried over.
    void MoveFrom(const AudioDevice& previous);

    void Awake() override;
    void OnDisable() override;
    void Inspect(FieldList& out) const override;

private:
    float _volume = 1;
    AudioDevice::Voice _voice = 0;
    std::vector<AudioDevice::Voice> _shots;
};

}  // namespace bw
