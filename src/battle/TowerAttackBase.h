#pragma once

#include "battle/TowerBase.h"

namespace bw {

class Animator;

// A tower that shoots: while open it keeps its own clock of the physics steps
// it received, and whenever that clock has passed the next fire time and a
// live monster is in range it fires one homing projectile at the nearest one
// (the earlier entered on equal distance), plays the brick's attack animation
// and its shot. The clock stands still while the tower is closed, so a
// cooldown begun in one battle runs on in the next.
class TowerAttackBase : public TowerBase {
public:
    static constexpr const char* kAttackTrigger = "isAttack";
    static constexpr const char* kBulletParent = "Field/BulletPos";

    float attackCd = 0;
    int damage = 0;
    float currentTime = 0;
    Ref<GameObject> bulletPos;

    void Init(const BricksData& model) override;
    // Range on and sized; cooldown (with the attack talent) and damage from the row.
    void BattleStart() override;
    void BattleEnd() override;
    virtual void Attack();

    void FixedUpdate() override;
    void Inspect(FieldList& out) const override;
    float CooldownLeft() const override;

    // The live monster of the range the tower would aim at now, or null.
    GameObject* Target() const;

private:
    float _nextFireTime = 0;
    Ref<Animator> _animator;
};

}  // namespace bw
