#pragma once

#include <string>

#include "battle/BattleTemplates.h"
#include "battle/BrickTowerManager.h"
#include "battle/BulletBase.h"
#include "battle/Home.h"
#include "battle/MonsterBase.h"
#include "battle/MonsterBoss.h"
#include "battle/MonsterCreateManager.h"
#include "battle/TowerAttackBase.h"
#include "board/BoardFixture.h"
#include "data/BricksDataManager.h"
#include "data/LvDifDataManager.h"
#include "data/MonsterDataManager.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/Time.h"

namespace bw::test {

// A board of the board fixture with the battle around it: the tower registry
// and the spawner beside the round, "MonsterPos", a home base one cell above
// row 0 and "Field/BulletPos", on the shipped tables and battle templates.
// Time runs in whole physics steps (Step), so a case counts them exactly.
class BattleTest : public BoardTest {
protected:
    static constexpr float kPhysics = Time::kFixedDeltaTime;

    BattleTest() {
        SingletonRegistry::ResetAll();
        OpenStores();
        BricksDataManager::Instance().LoadJson();
        MonsterDataManager::Instance().LoadJson();
        LvDifDataManager::Instance().LoadJson();
        SkillDataManager::Instance().LoadJson();
        BattleTemplates::Register(engine().templates());
        world().Create("BulletPos", world().Find("Field"));
        GameObject& manager = round->gameObject();
        registry = &manager.AddComponent<BrickTowerManager>();
        spawner = &manager.AddComponent<MonsterCreateManager>();
        spawner->spawnIntervals = {{10, 0.1f}, {30, 0.08f}, {0, 0.05f}};
        monsterPos = &world().Create("MonsterPos", level.Get());
    }
    ~BattleTest() override { SingletonRegistry::ResetAll(); }

    // The board of `rows` with a home base across the top; 5 steps, player's turn.
    void Board(const std::vector<std::string>& rows) {
        for (const auto& monster : monsterPos->children()) DestroyImmediate(*monster);
        spawner->ClearMonsterList();
        Build(rows);
        spawner->monsterRow = board->yRow;
        spawner->bossMarkerRow = board->yRow - 1;
        if (home) return;
        GameObject& base = world().Create("HomeBase", level.Get());
        base.SetTag("HomeBase");
        base.transform().SetPosition(board->CorrectPositon(0, -1) + Vec3{board->xColumn * 0.5f - 0.5f, 0, 0});
        base.AddComponent<BoxCollider2D>().size = {static_cast<float>(board->xColumn), 0.6f};
        home = &base.AddComponent<Home>();
    }

    // The round plays that level of the level table (for the spawner's wave).
    void PlayLevel(int layer, int levelNumber) {
        model = std::make_shared<FieldModel>(layer, levelNumber);
        model->maxLv = 1000;
        model->SetHp(5);
        round->fieldModel = model;
    }

    // Gives the brick of a cell a tower of that kind and level.
    TowerBase& Tower(int x, int y, const std::string& sprite, int lv) {
        EXPECT_TRUE(board->GmChangeBrick(x, y, sprite, lv));
        GameObject* tower = At(x, y).gameObject().FindChild("Tower");
        TowerBase* found = tower ? tower->GetComponent<TowerBase>() : nullptr;
        if (!found) throw std::runtime_error("no tower on " + sprite + "_" + std::to_string(lv));
        return *found;
    }

    // A monster of the wave at a board cell (rows below the board are fine).
    // Speed 0 keeps it where it was put.
    MonsterBase& Monster(int x, int y, int health, float speed = 0, const std::string& kind = "Slime") {
        GameObject* object =
            Templates::Spawn(std::string(MonsterCreateManager::kMonsterFolder) + kind, monsterPos.Get());
        if (!object) throw std::runtime_error("no monster template " + kind);
        object->transform().SetPosition(board->CorrectPositon(x, y));
        auto* monster = object->GetComponent<MonsterBase>();
        monster->model = {health, std::string(MonsterCreateManager::kMonsterFolder) + kind};
        monster->baseSpeed = monster->currentSpeed = speed;
        monster->spawner = spawner.Get();
        spawner->monsterList.emplace_back(object);
        return *monster;
    }

    // A projectile of a template at a world point, armed and aimed.
    BulletBase& Shot(const char* kind, Vec3 at, GameObject& target, int damage) {
        GameObject* object =
            Templates::Spawn(std::string("Prefabs/Bullet/") + kind, world().Find("Field/BulletPos"));
        if (!object) throw std::runtime_error(std::string("no projectile template ") + kind);
        object->transform().SetPosition(at);
        auto& bullet = *object->GetComponent<BulletBase>();
        bullet.Init(damage);
        bullet.SetTarget(target);
        return bullet;
    }

    // The towers of a battle without its wave; the round stays in the player's
    // turn, so no wave end can lead into the next level.
    void OpenBattle() {
        registry->OpenTower();
    }
    // Frames a hair longer than a physics step, so that rounding never drops one.
    void Step(int steps = 1) { Frames(steps, kPhysics * 1.0001f); }
    void Learn(int talentBaseId, int level) {
        (*SkillDataContainer::Instance().DataSavesDic())[std::to_string(talentBaseId)] =
            SkillDataSave{talentBaseId, level};
    }
    std::vector<BulletBase*> Projectiles() {
        std::vector<BulletBase*> out;
        for (BulletBase* b : world().FindObjectsOfType<BulletBase>())
            if (!b->gameObject().dying()) out.push_back(b);
        return out;
    }

    Ref<BrickTowerManager> registry;
    Ref<MonsterCreateManager> spawner;
    Ref<GameObject> monsterPos;
    Ref<Home> home;
};

// Six rows of seven plain bricks without a run anywhere.
inline const std::vector<std::string> kQuietBoard = {
    "r c 3 s r c 3", "c 3 s r c 3 s", "3 s r c 3 s r", "s r c 3 s r c", "r c 3 s r c 3", "c 3 s r c 3 s",
};

}  // namespace bw::test
