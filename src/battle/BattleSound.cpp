/*
 * Hands a clip to the audio service; a null clip plays nothing.
 */
#include "battle/BattleSound.h"

#include "services/AudioManager.h"

namespace bw {

void BattleSound::Play(const AudioClipPtr& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->AudioClipPlay(clip);
}

}  // namespace bw
