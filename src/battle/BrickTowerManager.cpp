/*
 * Keeps one list of towers for the level and switches them together. AddTowerScript looks up the
 * brick's row, picks a tower class from its kind, sets it up and appends it closed; OpenTower and
 * CloseTower later walk the list around a battle. Awake must have run first, since the table
 * pointer and the looks are filled there; without the table, a brick gets an empty row and so no
 * tower.
 */
#include "battle/BrickTowerManager.h"

#include <algorithm>

#include "battle/TowerAttackKinds.h"
#include "battle/TowerSlow.h"
#include "battle/TowerTreasure.h"
#include "board/Brick.h"
#include "data/BricksDataManager.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

void BrickTowerManager::Awake() {
    SetInstance(this);
    _dic = &BricksDataManager::Instance().dataDic;
    _looks = TowerLook::LoadAll();
}

void BrickTowerManager::OnDestroy() {
    // A newer registry may already have taken the place; it must stay.
    if (Existing() == this) SetInstance(nullptr);
}

BricksData BrickTowerManager::GetModel(const Brick& brick) const {
    if (_dic)
        if (auto it = _dic->find(brick.brickId); it != _dic->end()) return it->second;
    return {};
}

TowerLook BrickTowerManager::LookOf(const std::string& kind) const {
    auto it = _looks.find(kind);
    return it == _looks.end() ? TowerLook{} : it->second;
}

void BrickTowerManager::AddTowerScript(Brick& brick) {
    GameObject* towerObject = brick.gameObject().FindChild("Tower");
    if (!towerObject) {
        Debug::LogWarning("towers: the brick " + brick.gameObject().name() + " has no \"Tower\" child");
        return;
    }
    // Old towers are destroyed at once, so the child does not carry two while the new one is
    // added. This happens before the new kind is looked up, so a kind with no class leaves the
    // brick without a tower.
    for (TowerBase* old : towerObject->GetComponents<TowerBase>()) {
        old->BattleEnd();
        DestroyImmediate(*old);
    }
    BricksData row = GetModel(brick);
    const std::string kind = row.Type.value_or("");
    TowerBase* tower = AddKind(*towerObject, kind);
    if (!tower) return;
    tower->look = LookOf(kind);
    tower->Init(row);
    towerList.emplace_back(tower);
    tower->BattleEnd();
    tower->SetEnabled(false);
}

TowerBase* BrickTowerManager::AddKind(GameObject& towerObject, const std::string& kind) {
    if (kind == "row") return &towerObject.AddComponent<TowerRow>();
    if (kind == "column") return &towerObject.AddComponent<TowerColumn>();
    if (kind == "slow") return &towerObject.AddComponent<TowerSlow>();
    if (kind == "3by3") return &towerObject.AddComponent<TowerRange3>();
    if (kind == "treasure") return &towerObject.AddComponent<TowerTreasure>();
    return nullptr;
}

void BrickTowerManager::OpenTower() {
    std::erase_if(towerList, [](const Ref<TowerBase>& t) { return !t; });
    // Walks a copy, so a call to Remove during BattleStart cannot invalidate the iteration; Get
    // then skips towers that vanished meanwhile.
    for (const Ref<TowerBase>& entry : std::vector(towerList)) {
        if (TowerBase* tower = entry.Get()) {
            tower->SetEnabled(true);
            tower->BattleStart();
        }
    }
}

void BrickTowerManager::CloseTower() {
    std::erase_if(towerList, [](const Ref<TowerBase>& t) { return !t; });
    for (const Ref<TowerBase>& entry : std::vector(towerList)) {
        if (TowerBase* tower = entry.Get()) {
            tower->BattleEnd();
            tower->SetEnabled(false);
        }
    }
}

void BrickTowerManager::Remove(TowerBase& tower) {
    std::erase_if(towerList, [&](const Ref<TowerBase>& t) { return !t || t.Get() == &tower; });
}

void BrickTowerManager::Inspect(FieldList& out) const {
    out.Field("towers", static_cast<int>(towerList.size()));
    out.Field("kinds", static_cast<int>(_looks.size()));
}

}  // namespace bw
