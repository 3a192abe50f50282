#pragma once

#include <cstdint>

namespace bw {

class AudioClip;

// Where sound sources send their clips: SDL_mixer on a real device, or the
// recording device for headless runs and tests. The newest device created is
// current() for its lifetime; sources play nothing when there is none.
class AudioDevice {
public:
    using Voice = uint64_t;  // 0: nothing is playing

    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static AudioDevice* current();

    // Volume 0..1. A request at volume 0 is still accepted (and recorded).
    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // The game went to the background (or came back).
    virtual void SetPaused(bool paused) = 0;

protected:
    AudioDevice();

private:
    AudioDevice* _previous;
};

}  // namespace bw
