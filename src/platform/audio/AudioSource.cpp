/*
 * Plays clips through whichever device is current at the time of each call and remembers only the
 * voice numbers it gets back. `_voice` is the main clip, replaced by each Play, while `_shots`
 * collects the overlapping one-shots. Those numbers mean something only to the device that gave
 * them, which is why MoveFrom drops them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/FieldList.h"

namespace bw {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = AudioDevice::current()) {
        if (_voice) device->SetVolume(_voice, _volume);
        for (auto v : _shots) device->SetVolume(v, _volume);
    }
}

void AudioSource::Play() {
    AudioDevice* device = AudioDevice::current();
    if (!device || !clip) return;
    // Without this the old voice number would be overwritten, and a looping clip could no longer
    // be stopped from here.
    if (_voice) device->Stop(_voice);
    _voice = device->Play(*clip, _volume, loop);
}

void AudioSource::Stop() {
    AudioDevice* device = AudioDevice::current();
    if (device && _voice) device->Stop(_voice);
    _voice = 0;
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = AudioDevice::current();
    return device && _voice && device->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    AudioDevice* device = AudioDevice::current();
    if (!device || !shot) return;
    // Finished one-shots are dropped here, so the list does not grow with every shot fired.
    std::erase_if(_shots, [&](AudioDevice::Voice v) { return !device->IsPlaying(v); });
    if (auto v = device->Play(*shot, std::clamp(_volume * volumeScale, 0.0f, 1.0f), false))
        _shots.push_back(v);
}

void AudioSource::MoveFrom(const AudioDevice& previous) {
    // Asks the old device, so `previous` must still be alive during this call.
    const bool playing = _voice && previous.IsPlaying(_voice);
    _voice = 0;
    _shots.clear();
    AudioDevice* device = AudioDevice::current();
    // Restarts the clip from its beginning, and not when the device is unchanged, where it would
    // sound twice.
    if (playing && device && device != &previous && clip) _voice = device->Play(*clip, _volume, loop);
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioDevice* device = AudioDevice::current())
        for (auto v : _shots) device->Stop(v);
    _shots.clear();
}

void AudioSource::Inspect(FieldList& out) const {
    out.Field("clip", clip ? nlohmann::ordered_json(clip->path()) : nlohmann::ordered_json());
    out.Field("volume", _volume);
    out.Field("loop", loop);
    out.Field("isPlaying", isPlaying());
}

}  // namespace bw
