#pragma once

namespace bw {

// What the round needs from the monster spawner of the level template: the
// spawner component implements this and the round finds it in the scene.
class BattleWave {
public:
    virtual ~BattleWave() = default;
    // Battle start: the wave of the current level begins.
    virtual void CreateMonster() = 0;
    // Before a boss level: shows where the boss will enter.
    virtual void BossShowPos() = 0;
    // Revive, after the live monsters under "MonsterPos" were destroyed: forgets them.
    virtual void ClearMonsterList() = 0;
};

}  // namespace bw
