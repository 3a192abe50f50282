#pragma once

namespace bw {

// What the battle asks of the round controller: the round component
// implements this, and the home base and the spawner find it in the scene.
class BattleRound {
public:
    virtual ~BattleRound() = default;
    // The run is over (the base has fallen, or the player gave up).
    virtual bool IsGameOver() const = 0;
    // Home base damage (negative) or healing.
    virtual void HpChange(int num) = 0;
    // The last monster of the wave is gone.
    virtual void WaveGone() = 0;
    // The level id (layer * 100 + level) of the level being played; 0 without a run.
    virtual int LevelId() const = 0;
};

}  // namespace bw
