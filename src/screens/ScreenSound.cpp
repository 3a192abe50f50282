/*
 * Loads clips by path and forwards them to the audio service, doing nothing when the clip or the
 * service is null.
 */
#include "screens/ScreenSound.h"

#include "services/AudioManager.h"

namespace bw {

AudioClipPtr ScreenSound::Load(std::string_view path) { return AudioClip::Load(path); }

void ScreenSound::Play(const AudioClipPtr& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->AudioClipPlay(clip);
}

}  // namespace bw
