#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace bw {

// Plays through SDL_mixer on the system's audio device, each voice on its own
// mixer channel so that one-shot effects overlap. Decoded clips are cached.
class MixerAudioDevice final : public AudioDevice {
public:
    // Null with `error` set when there is no usable audio device.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);

    // The steps of Open for a device opened on a worker thread (see AudioOpening).
    // SDL's and the sound card library's messages go to the game's log; before OpenMixer.
    static void RouteLibraryMessagesToTheLog();
    // Starts SDL's audio and the mixer. Any thread, but only one at a time, and only once
    // SDL's hints are set. False with `error` set when there is no usable device.
    static bool OpenMixer(std::string& error);
    // Closes what OpenMixer opened when no device was made from it.
    static void CloseMixer();
    // The device over the mixer OpenMixer opened, made on the thread that plays.
    static std::unique_ptr<MixerAudioDevice> Adopt();
    ~MixerAudioDevice() override;

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool paused) override;

private:
    MixerAudioDevice() = default;
    int ChannelOf(Voice voice) const;
    Mix_Chunk* Chunk(const AudioClip& clip);

    std::map<uint64_t, Mix_Chunk*> _chunks;  // by clip id; null: failed to decode
    std::vector<Voice> _channelVoice;        // voice on each channel
    Voice _next = 1;
    // Set from SDL's event watch, which may run on the system's thread.
    std::atomic<bool> _paused{false};
};

}  // namespace bw
