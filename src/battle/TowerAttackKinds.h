#pragma once

#include "battle/TowerAttackBase.h"

namespace bw {

// The attacking kinds. They differ only in their range box and projectile,
// which are the kind's template data (TowerLook): "row" reaches up and down
// its board column, "column" across its board row, "3by3" the cells around it.
// The snow attacker behaves like a row tower; no brick kind attaches it.
class TowerRow final : public TowerAttackBase {};
class TowerColumn final : public TowerAttackBase {};
class TowerSnowAttack final : public TowerAttackBase {};

// Its box is sized as soon as it is attached, not only at battle start.
class TowerRange3 final : public TowerAttackBase {
public:
    void Init(const BricksData& model) override {
        TowerAttackBase::Init(model);
        SetRangeBox();
    }
};

}  // namespace bw
