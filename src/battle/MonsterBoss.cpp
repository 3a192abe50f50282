/*
 * Passes the boss's health and hit event to the battle HUD; a scene without one is tolerated.
 */
#include "battle/MonsterBoss.h"

#include "board/BattleHud.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bw {

void MonsterBoss::Start() {
    if (auto* hud = gameObject().world().FindObjectOfType<BattleHud>())
        hud->BossHpShow(static_cast<float>(model.m_Health), BossHpEvent);
}

}  // namespace bw
