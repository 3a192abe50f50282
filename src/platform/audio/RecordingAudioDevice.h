#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace bw {

// Plays nothing and remembers the requests, so tests can assert on what the
// player would have heard. Looping voices play until stopped; others for the
// clip's length in real time (at once done when the length is unknown). A long
// run (a silent window, a bot) keeps only the newest kMaxRequests requests.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Request {
        std::string clip;  // resource path
        float volume;
        bool loop;
    };

    static constexpr size_t kMaxRequests = 4096;

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool paused) override { _paused = paused; }

    const std::vector<Request>& requests() const { return _requests; }
    // Requests at a volume above 0: what was audible.
    std::vector<std::string> Audible() const;
    bool paused() const { return _paused; }
    void Clear() { _requests.clear(); }

private:
    struct Playing {
        bool loop;
        double until;
        float volume;
    };
    static double Now();
    std::vector<Request> _requests;
    std::map<Voice, Playing> _voices;
    Voice _next = 1;
    bool _paused = false;
};

}  // namespace bw
