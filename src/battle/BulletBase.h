#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class BoxCollider2D;

// A homing projectile: each physics step it moves `speed` world units per
// second toward its target's present position, and it damages the first
// monster it touches, which need not be its target. It is destroyed (at the
// end of the frame) on that hit, on touching a "BulletLimit" collider, or in
// the first step after its target has died or gone; the damage is then lost.
// It is turned toward the target once, at launch.
class BulletBase : public Component {
public:
    static constexpr const char* kLimitTag = "BulletLimit";

    Ref<GameObject> target;
    float speed = 0;
    int damage = 0;
    // Template data: the speed SetSpeed gives it.
    float templateSpeed = 4;

    // Arms it: damage and speed.
    void Init(int dam);
    virtual void SetSpeed() { speed = templateSpeed; }
    // Aims at `monster` and turns toward it.
    void SetTarget(GameObject& monster);

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(BoxCollider2D& other) override;
    void Inspect(FieldList& out) const override;

    bool HasHit() const { return _isNotHit; }
    // The template name ("Arrow" of "Arrow(Clone)").
    std::string Kind() const;

private:
    bool TargetGone() const;

    bool _isNotHit = false;  // true once it has hit (the name is historical)
};

// The faster variants: their speeds are template data too; the class only
// names the kind a template carries.
class BulletMissile final : public BulletBase {};
class BulletSpear final : public BulletBase {};

}  // namespace bw
