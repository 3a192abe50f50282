/*
 * Opens the mixer through a future whose text is the outcome: empty for success, otherwise the
 * error.
 */
#include "platform/audio/AudioOpening.h"

#include <chrono>

#include "platform/audio/MixerAudioDevice.h"

namespace bw {

namespace {
std::string OpenOnWorker() {
    std::string error;
    MixerAudioDevice::OpenMixer(error);
    return error;
}
}  // namespace

AudioOpening::AudioOpening() {
    MixerAudioDevice::RouteLibraryMessagesToTheLog();
    _opened = std::async(std::launch::async, OpenOnWorker);
}

AudioOpening::~AudioOpening() {
    // get() waits for the worker; a failed opening has already undone its own steps, so only a
    // success is closed.
    if (_taken || !_opened.valid()) return;
    if (_opened.get().empty()) MixerAudioDevice::CloseMixer();
}

bool AudioOpening::Done() const {
    return _taken || _opened.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::unique_ptr<MixerAudioDevice> AudioOpening::Take(std::string& error) {
    if (_taken) {
        error = "the audio device was already taken";
        return nullptr;
    }
    // get() empties the future, so this flag keeps Done and the destructor from touching it again.
    _taken = true;
    error = _opened.get();
    return error.empty() ? MixerAudioDevice::Adopt() : nullptr;
}

}  // namespace bw
