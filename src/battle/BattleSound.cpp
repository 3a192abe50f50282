/*
 * Forwards a battle clip unchanged to the game-wide effects player.
 */
#include "battle/BattleSound.h"

#include "data/SoundEffects.h"

namespace bw {

void BattleSound::Play(const AudioClipPtr& clip) {
    SoundEffects::Play(clip);
}

}  // namespace bw
