#include "screens/ScreenSound.h"

namespace bw {

AudioClipPtr ScreenSound::Load(std::string_view path) { return AudioClip::Load(path); }

void ScreenSound::Play(const AudioClipPtr& clip) {
    if (!clip) return;
}

}  // namespace bw
