/*
 * Moves a monster and carries it from its first hit to its removal. Each hit lowers the health in
 * model, then leads either to the spark, health bar and flash or to Dead, which reports to the
 * spawner and destroys the object. Slows work through slowList: SetSpeed derives speed, tint and
 * frost from its present contents, so it has to run after the list changes.
 */
#include "battle/MonsterBase.h"

#include <algorithm>

#include "battle/BattleSound.h"
#include "battle/HitNumber.h"
#include "battle/MonsterCreateManager.h"
#include "data/GameSettings.h"
#include "data/SkillEffect.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void MonsterBase::Awake() {
    slowList.clear();
    // Skill effects are folded into baseSpeed once, here; SetSpeed later scales this adjusted
    // value.
    baseSpeed = SkillEffect::MonsterSpeed(baseSpeed);
    currentSpeed = baseSpeed;
}

void MonsterBase::FixedUpdate() {
    Vec3 at = transform().position();
    at.y += Time::deltaTime() * currentSpeed;
    transform().SetPosition(at);
}

void MonsterBase::TakeDamage(int damage) {
    if (_dead) return;
    // Full health is taken from the model just before the first loss, and the bar measures later
    // hits against it.
    if (_fullHealth == 0) _fullHealth = model.m_Health;
    model.m_Health -= damage;
    // Sent before the death check, so listeners also hear the fatal hit, with its whole damage
    // even when less health was left.
    BossHpEvent.Invoke(static_cast<float>(damage));
    HitNumber::Show(damage, transform().position() + Vec3{0, 0.35f, 0});
    if (model.m_Health <= 0) {
        Dead();
        return;
    }
    BattleSound::Play(hitClip);
    ShowEffect(hitSpark);
    ShowHealth();
    StopCoroutine("HitFlash");
    StartCoroutine(HitFlash(), "HitFlash");
}

void MonsterBase::SetSpeed() {
    SpriteRenderer* renderer = Renderer();
    if (GameObject* frost = gameObject().FindChild(frostChild)) frost->SetActive(!slowList.empty());
    if (slowList.empty()) {
        if (renderer) renderer->color = Color::White();
        currentSpeed = baseSpeed;
        return;
    }
    // Slows do not add up; the strongest wins. With 0.2 and 0.5 in the list, a base speed of 2
    // becomes 1. The floor of 0 keeps a negative entry from speeding the monster up.
    float strongest = std::max(0.0f, *std::max_element(slowList.begin(), slowList.end()));
    currentSpeed = (1 - strongest) * baseSpeed;
    if (renderer) renderer->color = kSlowTint;
}

// The flag is set before anything else, so a second call does nothing and the wave counts the
// monster once.
void MonsterBase::Dead() {
    if (_dead) return;
    _dead = true;
    // Reaching the home base is no kill: only a monster shot down bursts.
    if (model.m_Health <= 0) {
        BattleSound::Play(deathClip);
        ShowEffect(deathBurst);
    }
    MonsterCreateManager* wave = spawner.Get();
    // Without a spawner reference the scene is searched instead.
    if (!wave) wave = gameObject().world().FindObjectOfType<MonsterCreateManager>();
    if (wave) wave->MonsterDead(gameObject());
    Destroy(gameObject());
}

void MonsterBase::SetSortingOrder(int order) {
    if (SpriteRenderer* renderer = Renderer()) renderer->sortingOrder = order;
    for (const std::string& child : {flashChild, frostChild})
        if (GameObject* overlay = gameObject().FindChild(child))
            if (auto* renderer = overlay->GetComponent<SpriteRenderer>()) renderer->sortingOrder = order;
}

std::string MonsterBase::Kind() const {
    // "Prefabs/Monster/Slime" gives "Slime"; a path without a slash is returned whole.
    auto slash = model.m_Prefab.rfind('/');
    return slash == std::string::npos ? model.m_Prefab : model.m_Prefab.substr(slash + 1);
}

// A white copy of the silhouette over the monster, fading out, so the hit
// reads whatever tint the monster wears.
Coroutine MonsterBase::HitFlash() {
    GameObject* flash = gameObject().FindChild(flashChild);
    auto* renderer = flash ? flash->GetComponent<SpriteRenderer>() : nullptr;
    if (!renderer || flashSeconds <= 0 || GameSettings::Instance().reducedMotion()) co_return;
    Ref<SpriteRenderer> overlay(renderer);
    // Runs on game time, so the flash holds still during a pause.
    for (float t = 0; t < flashSeconds && overlay; t += Time::deltaTime()) {
        overlay->color.a = 1 - t / flashSeconds;
        co_await Wait::Frame();
    }
    if (overlay) overlay->color.a = 0;
}

void MonsterBase::ShowEffect(const std::string& effect) {
    if (effect.empty()) return;
    // The effect hangs on the monster's parent, not the monster, so it outlives a monster
    // destroyed in the same frame.
    GameObject* parent = gameObject().parent();
    if (GameObject* shown = Templates::Spawn(effect, parent))
        shown->transform().SetPosition(transform().position());
}

void MonsterBase::ShowHealth() {
    GameObject* bar = gameObject().FindChild(hpBarChild);
    GameObject* fill = bar ? bar->FindChild("Fill") : nullptr;
    if (!fill || _fullHealth <= 0) return;
    bar->SetActive(true);
    float share =
        std::clamp(static_cast<float>(model.m_Health) / static_cast<float>(_fullHealth), 0.0f, 1.0f);
    fill->transform().SetLocalScale({share, 1, 1});
    // Scaling shrinks the fill about its centre, so it is shifted left by half the lost width to
    // keep its left end in place. At a share of 0.25 the shift is 0.375 of hpBarWidth.
    fill->transform().SetLocalPosition({-(1 - share) * hpBarWidth / 2, 0, 0});
    // The limits belong to the lower band: exactly half health already shows kHurtColor, exactly a
    // quarter kDyingColor.
    if (auto* renderer = fill->GetComponent<SpriteRenderer>())
        renderer->color = share > 0.5f ? kHealthyColor : share > 0.25f ? kHurtColor : kDyingColor;
}

SpriteRenderer* MonsterBase::Renderer() const { return GetComponent<SpriteRenderer>(); }

void MonsterBase::Inspect(FieldList& out) const {
    out.Field("kind", Kind());
    out.Field("health", model.m_Health);
    out.Field("baseSpeed", baseSpeed);
    out.Field("currentSpeed", currentSpeed);
    out.Field("hurtHp", hurtHp);
    out.Field("slowList", nlohmann::ordered_json(slowList));
    out.Field("dead", _dead);
}

}  // namespace bw
