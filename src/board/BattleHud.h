#pragma once

#include "platform/engine/Event.h"

namespace bw {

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
    // The board carried out the armed item: its hint goes, the item buttons come back.
    virtual void ItemUseFinished() = 0;
    // A boss starts: the boss bar shows `maxHealth` and follows `bossHpEvent`
    // (raised with each hit's damage) until the shown health is below 0.1.
    virtual void BossHpShow(float maxHealth, EventFloat& bossHpEvent) = 0;
};

}  // namespace bw
