#pragma once

namespace bw {

class MonsterBase;

// What the round and the board need from the battle HUD: the HUD component
// implements this and is found in the scene.
class BattleHud {
public:
    virtual ~BattleHud() = default;
    // Battle start / end: the two item buttons are disabled / enabled.
    virtual void BattleCloseBtn() = 0;
    virtual void BattleEndOpenBtn() = 0;
    // An item use was finished (true) or started (false).
    virtual void ChangeBtnState(bool isOpen) = 0;
    // A boss has entered: the boss bar shows its health and follows its
    // BossHpEvent. A HUD without a boss bar ignores it.
    virtual void BossHpShow(MonsterBase& /*boss*/) {}
};

}  // namespace bw
