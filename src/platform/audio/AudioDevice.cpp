/*
 * Links each new device to the one before it, so destroying the newest makes its predecessor
 * current again.
 */
#include "platform/audio/AudioDevice.h"

namespace bw {

namespace {
AudioDevice* g_current = nullptr;  // the newest live device
}

AudioDevice::AudioDevice() : _previous(g_current) { g_current = this; }

AudioDevice::~AudioDevice() {
    if (g_current == this) g_current = _previous;
}

AudioDevice* AudioDevice::current() { return g_current; }

}  // namespace bw
