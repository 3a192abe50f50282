#include "battle/TowerSlow.h"

#include <algorithm>

#include "battle/MonsterBase.h"
#include "platform/engine/FieldList.h"

namespace bw {

// The brick template is shared by every sprite type, so the slowing range
// takes its size from the kind's data when the brick becomes a slowing tower.
void TowerSlow::Init(const BricksData& model) {
    TowerBase::Init(model);
    SetRangeBox();
}

void TowerSlow::BattleStart() {
    TowerBase::BattleStart();
    effectValue = static_cast<float>(towerModel.EffectValue);
}

void TowerSlow::MonsterEntered(MonsterBase& monster) {
    monster.slowList.push_back(effectValue);
    monster.SetSpeed();
}

void TowerSlow::MonsterLeft(MonsterBase& monster) {
    auto it = std::find(monster.slowList.begin(), monster.slowList.end(), effectValue);
    if (it != monster.slowList.end()) monster.slowList.erase(it);
    monster.SetSpeed();
}

void TowerSlow::Inspect(FieldList& out) const {
    TowerBase::Inspect(out);
    out.Field("effectValue", effectValue);
}

}  // namespace bw
