#include "battle/TowerBase.h"

#include <algorithm>

#include "battle/BrickTowerManager.h"
#include "battle/MonsterBase.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"

namespace bw {

void TowerBase::Init(const BricksData& model) {
    towerModel = model;
    monsterList.clear();
    _enteredIds.clear();
    attackRangeCollider = GetComponent<BoxCollider2D>();
    if (BoxCollider2D* range = attackRangeCollider.Get()) {
        // The range covers bricks and cells too; only monsters are worth testing.
        range->heardTags = {MonsterBase::kTag};
        range->SetEnabled(true);
    }
}

void TowerBase::BattleStart() {
    if (BoxCollider2D* range = attackRangeCollider.Get()) range->SetEnabled(true);
}

void TowerBase::BattleEnd() {
    if (BoxCollider2D* range = attackRangeCollider.Get()) range->SetEnabled(false);
}

void TowerBase::SetRangeBox() {
    if (BoxCollider2D* range = attackRangeCollider.Get()) {
        range->size = look.range;
        range->offset = look.offset;
    }
}

void TowerBase::OnTriggerEnter2D(BoxCollider2D& other) {
    if (!other.gameObject().CompareTag(MonsterBase::kTag)) return;
    auto* monster = other.GetComponent<MonsterBase>();
    if (!monster) return;
    monsterList.emplace_back(&other.gameObject());
    _enteredIds.push_back(other.gameObject().InstanceId());
    MonsterEntered(*monster);
}

// Also reported when a monster inside is destroyed or the range is switched
// off, so the list never keeps a monster that is gone. A monster in its
// destruction step already reads as gone, hence the ids.
void TowerBase::OnTriggerExit2D(BoxCollider2D& other) {
    auto it = std::find(_enteredIds.begin(), _enteredIds.end(), other.gameObject().InstanceId());
    if (it == _enteredIds.end()) return;
    auto index = it - _enteredIds.begin();
    _enteredIds.erase(it);
    monsterList.erase(monsterList.begin() + index);
    if (auto* monster = other.GetComponent<MonsterBase>()) MonsterLeft(*monster);
}

void TowerBase::OnDestroy() {
    if (BrickTowerManager* registry = BrickTowerManager::Existing()) registry->Remove(*this);
}

GameObject* TowerBase::BrickObject() const { return gameObject().parent(); }

void TowerBase::Inspect(FieldList& out) const {
    out.Field("type", towerModel.Type.value_or(""));
    out.Field("lv", towerModel.Lv);
    out.Field("open", enabled());
    out.Field("inRange", static_cast<int>(monsterList.size()));
}

}  // namespace bw
