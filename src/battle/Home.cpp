/*
 * Turns a monster's touch into lost hit points and a wall flash. The trigger checks that the hit
 * counts, TakeDamage plays the feedback and tells the round, and the monster is then removed
 * through its own Dead.
 */
#include "battle/Home.h"

#include "battle/BattleSound.h"
#include "battle/MonsterBase.h"
#include "data/GameSettings.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

BattleRound* Home::Round() {
    if (!_round) _round = gameObject().world().FindObjectOfType<BattleRound>();
    return _round.Get();
}

// Only monsters matter to the base; the rest of the board it lies on is not tested.
void Home::Awake() {
    if (auto* box = GetComponent<BoxCollider2D>()) box->heardTags = {MonsterBase::kTag};
}

// A dead monster can still touch the base before it is destroyed, so IsDead keeps it from costing
// hit points. The loss is passed on before Dead takes the monster out of the wave.
void Home::OnTriggerEnter2D(BoxCollider2D& other) {
    if (!other.gameObject().CompareTag(MonsterBase::kTag)) return;
    auto* monster = other.GetComponent<MonsterBase>();
    BattleRound* round = Round();
    if (!monster || monster->IsDead() || !round || round->IsGameOver()) return;
    TakeDamage(monster->hurtHp);
    monster->Dead();
}

void Home::TakeDamage(int damage) {
    BattleSound::Play(hitClip);
    // A new hit restarts the flash; two running at once would both write the wall's colour.
    StopCoroutine("WallFlash");
    StartCoroutine(WallFlash(), "WallFlash");
    if (BattleRound* round = Round()) round->HpChange(-damage);
}

Coroutine Home::WallFlash() {
    GameObject* wall = gameObject().FindChild(wallChild);
    auto* renderer = wall ? wall->GetComponent<SpriteRenderer>() : nullptr;
    if (!renderer || flashSeconds <= 0 || GameSettings::Instance().reducedMotion()) co_return;
    // The wall may be destroyed between frames, so the reference is tested after each wait.
    Ref<SpriteRenderer> picture(renderer);
    // Real time: the last hit point stops game time, and the wall still flashes.
    for (float t = 0; t < flashSeconds && picture; t += Time::unscaledDeltaTime()) {
        // Blends from hitColor to white: a green of 0.35 is 0.675 halfway.
        float k = t / flashSeconds;
        picture->color = Color{hitColor.r + (1 - hitColor.r) * k, hitColor.g + (1 - hitColor.g) * k,
                               hitColor.b + (1 - hitColor.b) * k, 1};
        co_await Wait::Frame();
    }
    if (picture) picture->color = Color::White();
}

}  // namespace bw
