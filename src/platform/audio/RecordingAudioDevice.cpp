/*
 * Logs each play request and tracks voices by comparing end times with the engine's real time,
 * producing no sound. The request log and the voice map are separate: stopping a voice or changing
 * its volume leaves the log as it was requested.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"

namespace bw {

// Without an engine time stays at 0, so a one-shot with a positive length keeps playing until
// stopped.
double RecordingAudioDevice::Now() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->time().RealTime() : 0.0;
}

AudioDevice::Voice RecordingAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    // At 4096 entries the oldest 2048 go together, so the vector is shifted once per 2048 plays.
    if (_requests.size() >= kMaxRequests)
        _requests.erase(_requests.begin(), _requests.begin() + kMaxRequests / 2);
    double now = Now();
    std::erase_if(_voices, [now](const auto& v) { return !v.second.loop && now >= v.second.until; });
    _requests.push_back({clip.path(), volume, loop});
    Voice v = _next++;
    _voices[v] = {loop, now + clip.length(), volume};
    return v;
}

void RecordingAudioDevice::Stop(Voice voice) { _voices.erase(voice); }

void RecordingAudioDevice::SetVolume(Voice voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

bool RecordingAudioDevice::IsPlaying(Voice voice) const {
    auto it = _voices.find(voice);
    // A length of 0 makes until equal the start time, and the strict comparison then reports the
    // voice as finished.
    return it != _voices.end() && (it->second.loop || Now() < it->second.until);
}

std::vector<std::string> RecordingAudioDevice::Audible() const {
    std::vector<std::string> out;
    for (auto& r : _requests)
        if (r.volume > 0) out.push_back(r.clip);
    return out;
}

}  // namespace bw
