#pragma once

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace bw {

// Answers "play this screen's effect": clips load when a screen opens (a
// missing one logs once and plays nothing) and play once through the audio
// service; without the service (a bare test scene) nothing plays.
struct ScreenSound {
    static AudioClipPtr Load(std::string_view path);
    static void Play(const AudioClipPtr& clip);
};

}  // namespace bw
