#pragma once

#include "battle/TowerBase.h"

namespace bw {

// Slows every monster inside its range by `effectValue` (0.3: 70 % speed) for
// as long as it stays there. Overlapping slows do not add up: the monster
// walks at the strongest one and is free only once it has left every range.
class TowerSlow : public TowerBase {
public:
    float effectValue = 0;

    void Init(const BricksData& model) override;
    void BattleStart() override;
    void Inspect(FieldList& out) const override;

protected:
    void MonsterEntered(MonsterBase& monster) override;
    void MonsterLeft(MonsterBase& monster) override;
};

}  // namespace bw
