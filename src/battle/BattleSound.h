#pragma once

#include "platform/audio/AudioClip.h"

namespace bw {

// The battle's one-shot effects go through the game's audio service, which
// knows whether the player switched effects off. Without the service (a bare
// test scene) nothing plays.
struct BattleSound {
    static void Play(const AudioClipPtr& clip);
};

}  // namespace bw
