#include "battle/MonsterBoss.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "round/BattleHud.h"

namespace bw {

void MonsterBoss::Start() {
    if (auto* hud = gameObject().world().FindObjectOfType<BattleHud>()) hud->BossHpShow(*this);
}

}  // namespace bw
