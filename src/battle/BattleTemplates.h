#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/MonsterCreateManager.h"
#include "platform/engine/Math.h"

namespace bw {

class GameObject;
class Templates;

// The battle's templates, each read from a data file under "Prefabs/":
// monsters ("Prefabs/Monster/Slime", ...), projectiles ("Prefabs/Bullet/Arrow",
// ...) and effects (the boss marker "Prefabs/Field/BossPos", the death burst
// "Prefabs/Battle/DeathBurst"); and the battle part of a level template.
class BattleTemplates {
public:
    static void Register(Templates& templates);

    // The "battle" object of a level template's data.
    struct LevelBattle {
        int monsterRow = 6;
        int bossMarkerRow = 5;
        int monsterSortingOrder = 100;
        std::vector<MonsterCreateManager::SpawnInterval> spawnIntervals;
        std::string wallPicture;
        int wallSortingOrder = 60;
        Color wallHitColor{1, 0.35f, 0.3f, 1};
        float wallFlashSeconds = 0.3f;
        std::string hitSound;
    };
    // Throws std::runtime_error naming the faulty member.
    static LevelBattle ReadLevel(const nlohmann::json& level);
    // The tower registry and the spawner on `manager` (beside the round and the
    // board), the home base's behaviour and wall on `homeBase`.
    static void BuildLevel(GameObject& manager, GameObject& homeBase, const LevelBattle& battle);
};

}  // namespace bw
