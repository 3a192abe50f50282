#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

// On each hit-point icon of the battle HUD: when the icon is taken away (a
// monster got through), the heart breaks where it was: it flashes, swells and
// fades while shards of it fall apart. The pieces live on the HUD layer in game
// time, so they wait while the game is paused.
class HeartBreak : public Component {
public:
    static constexpr float kSeconds = 0.6f;
    static constexpr int kShards = 6;

    void LateUpdate() override;

private:
    bool _broken = false;
};

// One piece of a broken heart: moves with `velocity` under gravity, turning,
// swelling by `grow` and fading over its life.
class HeartPiece : public Component {
public:
    Vec2 velocity;  // canvas units a second
    float spin = 0, grow = 0, seconds = HeartBreak::kSeconds;

    void Update() override;

private:
    float _age = 0;
};

}  // namespace bw
