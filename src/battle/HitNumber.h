#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

// The damage of one hit, rising from where the monster was hit and fading, on
// the HUD layer over the board. Game time: it stands still while the game is
// paused, as the battle does.
class HitNumber : public Component {
public:
    static constexpr float kSeconds = 0.75f;
    static constexpr float kRise = 110;  // canvas units over its life
    static constexpr int kFontSize = 52;

    // A number for `damage` over the world point `world`; null without a HUD layer.
    static GameObject* Show(int damage, Vec3 world);

    void Update() override;

private:
    float _age = 0;
    Vec2 _start;
    bool _started = false;
};

}  // namespace bw
