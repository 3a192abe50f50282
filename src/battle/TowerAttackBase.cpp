/*
 * Fires homing projectiles at the nearest live monster in range, at a pace set by the tower's own
 * clock. BattleStart loads cooldown, damage and range from the row and look that must be in place
 * by then; FixedUpdate advances the clock and calls Attack, which picks its target from the list
 * the base class keeps.
 */
#include "battle/TowerAttackBase.h"

#include <algorithm>

#include "battle/BattleSound.h"
#include "battle/BulletBase.h"
#include "battle/MonsterBase.h"
#include "data/SkillEffect.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"

namespace bw {

void TowerAttackBase::Init(const BricksData& model) {
    TowerBase::Init(model);
    bulletPos = gameObject().world().Find(kBulletParent);
    if (GameObject* brick = BrickObject())
        if (GameObject* picture = brick->FindChild("Brick")) _animator = picture->GetComponent<Animator>();
}

void TowerAttackBase::BattleStart() {
    TowerBase::BattleStart();
    // Afresh from the row at every battle start, so the talent never compounds.
    attackCd = SkillEffect::AttackInterval(static_cast<float>(towerModel.Cd));
    damage = towerModel.Damage;
    SetRangeBox();
}

void TowerAttackBase::BattleEnd() {
    TowerBase::BattleEnd();
    // A trigger set by the last shot but not yet used would otherwise play the attack animation
    // after the battle.
    if (Animator* animator = _animator.Get()) animator->ResetTrigger(kAttackTrigger);
}

void TowerAttackBase::FixedUpdate() {
    currentTime += Time::deltaTime();
    // The clock is compared first, so the search through the monsters is skipped during a
    // cooldown.
    if (currentTime > _nextFireTime && Target()) {
        Attack();
        // Counted from the shot itself, so idle time saves up no extra shots: with a cooldown of
        // 1, a tower that first fires at 5 fires next after 6.
        _nextFireTime = currentTime + attackCd;
    }
}

GameObject* TowerAttackBase::Target() const {
    Vec2 at = transform().position().xy();
    GameObject* nearest = nullptr;
    float best = 0;
    for (const Ref<GameObject>& entry : monsterList) {
        GameObject* monster = entry.Get();
        auto* body = monster ? monster->GetComponent<MonsterBase>() : nullptr;
        // A monster killed in this step can still be in the list until its exit is reported, so
        // dead ones are passed over.
        if (!body || body->IsDead()) continue;
        float d = Vec2::Distance(at, monster->transform().position().xy());
        // The strict comparison keeps the earlier entry when two distances are equal.
        if (!nearest || d < best) {
            nearest = monster;
            best = d;
        }
    }
    return nearest;
}

void TowerAttackBase::Attack() {
    GameObject* target = Target();
    if (!target || look.bullet.empty()) return;
    GameObject* bullet = Templates::Spawn(look.bullet, bulletPos.Get());
    if (!bullet) return;
    bullet->transform().SetPosition(transform().position());
    if (auto* projectile = bullet->GetComponent<BulletBase>()) {
        projectile->Init(damage);
        projectile->SetTarget(*target);
    }
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kAttackTrigger);
    BattleSound::Play(look.shot);
}

float TowerAttackBase::CooldownLeft() const { return std::max(0.0f, _nextFireTime - currentTime); }

void TowerAttackBase::Inspect(FieldList& out) const {
    TowerBase::Inspect(out);
    out.Field("attackCd", attackCd);
    out.Field("damage", damage);
    out.Field("currentTime", currentTime);
    out.Field("cooldownLeft", CooldownLeft());
}

}  // namespace bw
