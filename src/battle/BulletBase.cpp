/*
 * Flies a projectile at one monster and deals its damage on contact. Init and SetTarget prepare
 * it, FixedUpdate moves it and destroys it once the target is gone, and OnTriggerEnter2D ends the
 * flight. Both of the latter do nothing once _isNotHit is set, so one projectile damages at most
 * one monster.
 */
#include "battle/BulletBase.h"

#include <cmath>

#include "battle/MonsterBase.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace bw {

void BulletBase::Awake() {
    if (auto* box = GetComponent<BoxCollider2D>()) box->heardTags = {MonsterBase::kTag, kLimitTag};
}

void BulletBase::Init(int dam) {
    damage = dam;
    SetSpeed();
}

void BulletBase::SetTarget(GameObject& monster) {
    target = &monster;
    Vec2 d = monster.transform().position().xy() - transform().position().xy();
    constexpr float kDegrees = 57.29578f;
    // The angle is added to the present rotation, so a second call would turn it further. A target
    // straight above gives about 1.5708 * 57.29578 = 90 degrees.
    transform().SetLocalRotation(transform().localRotation() + std::atan2(d.y, d.x) * kDegrees);
}

bool BulletBase::TargetGone() const {
    GameObject* monster = target.Get();
    if (!monster || monster->dying()) return true;
    auto* body = monster->GetComponent<MonsterBase>();
    return !body || body->IsDead();
}

void BulletBase::FixedUpdate() {
    if (_isNotHit) return;
    if (TargetGone()) {
        Destroy(gameObject());
        return;
    }
    Vec3 at = transform().position();
    Vec3 to = target->transform().position();
    Vec3 way = to - at;
    float left = way.Length();
    // At speed 4 and a 0.02 s step this is 0.08, so with 1 unit left the projectile covers 8% of
    // the way. When left is 0, the first branch avoids dividing by it.
    float step = speed * Time::deltaTime();
    // The last step lands on the target instead of passing it.
    transform().SetPosition(left <= step ? to : at + way * (step / left));
}

void BulletBase::OnTriggerEnter2D(BoxCollider2D& other) {
    if (_isNotHit) return;
    GameObject& touched = other.gameObject();
    // Whichever living monster is touched takes the hit, not only the target.
    if (touched.CompareTag(MonsterBase::kTag)) {
        auto* monster = other.GetComponent<MonsterBase>();
        // A monster killed earlier in this step is passed through.
        if (!monster || monster->IsDead()) return;
        _isNotHit = true;
        monster->TakeDamage(damage);
        Destroy(gameObject());
    } else if (touched.CompareTag(kLimitTag)) {
        _isNotHit = true;
        Destroy(gameObject());
    }
}

std::string BulletBase::Kind() const {
    const std::string& name = gameObject().name();
    // Cuts the name at the first bracket: "Arrow(Clone)" gives "Arrow".
    auto paren = name.find('(');
    return paren == std::string::npos ? name : name.substr(0, paren);
}

void BulletBase::Inspect(FieldList& out) const {
    out.Field("kind", Kind());
    out.Field("target", target);
    out.Field("speed", speed);
    out.Field("damage", damage);
}

}  // namespace bw
