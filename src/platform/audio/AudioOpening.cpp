/*
 * Carries the outcome of opening the mixer between threads as a string in a future: empty means it
 * opened, anything else is the reason it failed. Take turns a success into a device on the
 * caller's thread.
 */
#include "platform/audio/AudioOpening.h"

#include <chrono>

#include "platform/audio/MixerAudioDevice.h"

namespace bw {

namespace {
std::string OpenMixer() {
    std::string error;
    MixerAudioDevice::OpenMixer(error);
    return error;
}
}  // namespace

AudioOpening::AudioOpening() {
    MixerAudioDevice::RouteLibraryMessagesToTheLog();
#ifdef __EMSCRIPTEN__
    // A page's sound (Web Audio) belongs to its main thread, and no sound server is asked.
    std::promise<std::string> opened;
    opened.set_value(OpenMixer());
    _opened = opened.get_future();
#else
    _opened = std::async(std::launch::async, OpenMixer);
#endif
}

AudioOpening::~AudioOpening() {
    if (_taken || !_opened.valid()) return;
    if (_opened.get().empty()) MixerAudioDevice::CloseMixer();
}

bool AudioOpening::Done() const {
    // The get() in Take leaves the future without a state, and wait_for on such a future is
    // undefined, so _taken is tested first.
    return _taken || _opened.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::unique_ptr<MixerAudioDevice> AudioOpening::Take(std::string& error) {
    if (_taken) {
        error = "the audio device was already taken";
        return nullptr;
    }
    _taken = true;
    error = _opened.get();
    return error.empty() ? MixerAudioDevice::Adopt() : nullptr;
}

}  // namespace bw
