#pragma once

#include <string>
#include <vector>

#include "battle/MonsterModel.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class MonsterCreateManager;
class SpriteRenderer;

// A monster of a wave: walks straight up its board column at `currentSpeed`
// cells per second of game time, takes damage from projectiles, slows down in
// the ranges of slowing towers and dies when its health is used up. Towers,
// projectiles and the home base know it by the tag "Monster".
//
// Dead() runs once: later hits and arrivals in the same physics step (two
// projectiles, a projectile and the home base) find it dead and do nothing,
// so the wave loses the monster once and the run pays for it at most once.
class MonsterBase : public Component {
public:
    static constexpr const char* kTag = "Monster";

    MonsterModel model;
    // Template data; baseSpeed is lowered once by the speed talent on waking.
    float baseSpeed = 1;
    float currentSpeed = 1;
    int hurtHp = 1;
    // Raised with the damage of every hit (the battle HUD follows the boss).
    EventFloat BossHpEvent;
    // The slowing fraction of every slowing range the monster is in.
    std::vector<float> slowList;
    // Where its death is reported; set by the spawner that placed it.
    Ref<MonsterCreateManager> spawner;

    // Template data for the look of a hit and a death.
    std::string flashChild = "Flash";
    std::string frostChild = "Frost";  // shown while slowed
    float flashSeconds = 0.12f;
    std::string deathBurst;
    std::string hitSpark;  // shown where a hit that does not kill lands
    // A health bar over the monster, shown from its first hit; the fill is
    // `hpBarWidth` wide at full health and shrinks toward its left end.
    std::string hpBarChild = "HpBar";
    float hpBarWidth = 0;
    AudioClipPtr hitClip, deathClip;

    void Awake() override;
    void FixedUpdate() override;
    void Inspect(FieldList& out) const override;

    void TakeDamage(int damage);
    // Recomputes currentSpeed and the tint from slowList; the strongest slow wins.
    void SetSpeed();
    // Leaves the wave and is destroyed at the end of the frame.
    virtual void Dead();
    bool IsDead() const { return _dead; }
    // Orders the monster (and its hit flash) among the sprites of its wave.
    void SetSortingOrder(int order);
    // The template name ("Slime" of "Prefabs/Monster/Slime").
    std::string Kind() const;

    static constexpr Color kSlowTint{0, 200.0f / 255.0f, 1, 1};
    static constexpr Color kHealthyColor{0.36f, 0.85f, 0.3f, 1};
    static constexpr Color kHurtColor{1, 0.8f, 0.2f, 1};
    static constexpr Color kDyingColor{0.95f, 0.25f, 0.2f, 1};

private:
    Coroutine HitFlash();
    void ShowEffect(const std::string& effect);
    void ShowHealth();
    SpriteRenderer* Renderer() const;

    bool _dead = false;
    int _fullHealth = 0;  // the health before the first hit
};

}  // namespace bw
