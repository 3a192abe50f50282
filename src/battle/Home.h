#pragma once

#include <string>

#include "battle/BattleRound.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/PortRef.h"
#include "platform/engine/Ref.h"

namespace bw {

class BoxCollider2D;

// The home base: a trigger across the monsters' path. A monster that touches
// it costs the run its hurtHp in hit points, then leaves the wave. While the
// game is over (the base has fallen, the lose pop is open) it ignores monsters:
// they cost nothing and stay in the wave.
class Home : public Component {
public:
    // Template data: the wall's picture child flashes in this colour when hit.
    std::string wallChild = "Wall";
    Color hitColor{1, 0.35f, 0.3f, 1};
    float flashSeconds = 0.3f;
    AudioClipPtr hitClip;

    void Awake() override;
    void OnTriggerEnter2D(BoxCollider2D& other) override;

    // Passes the loss to the round controller.
    void TakeDamage(int damage);

private:
    BattleRound* Round();
    Coroutine WallFlash();

    PortRef<BattleRound> _round;
};

}  // namespace bw
