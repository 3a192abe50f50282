#pragma once

#include <future>
#include <memory>
#include <string>

namespace bw {

class MixerAudioDevice;

// Opens the sound card on a worker thread, so that the window and its first frame do
// not wait for a sound server to answer. SDL's audio start-up shares nothing with what
// the main thread does meanwhile (drawing, events) except SDL's hints: set them first.
// Until the device arrives, sounds go to the device the game already has. In a
// browser it opens at once, on the main thread that owns the page's sound.
class AudioOpening {
public:
    AudioOpening();   // starts the worker
    ~AudioOpening();  // waits for it, and closes the device if it was never taken
    AudioOpening(const AudioOpening&) = delete;
    AudioOpening& operator=(const AudioOpening&) = delete;

    // True once the worker has finished, whether it opened a device or not.
    bool Done() const;
    // After Done, once, on the thread that plays: the device, or null with `error` set.
    std::unique_ptr<MixerAudioDevice> Take(std::string& error);

private:
    std::future<std::string> _opened;  // why it failed; empty when it opened
    bool _taken = false;
};

}  // namespace bw
