#pragma once

#include <cstdint>
#include <vector>

#include "battle/TowerLook.h"
#include "board/TowerTap.h"
#include "data/BricksData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class BoxCollider2D;
class MonsterBase;

// The base of every tower: the tower behaviour on a brick's "Tower" child. It
// holds the brick's table row, the box trigger on the same object (its range)
// and the monsters now inside that range, in order of entry.
//
// Closed (component disabled, range off) from attachment until the next
// battle and after every battle; open (enabled, range on) during a battle. The
// registry opens and closes it; a destroyed tower leaves the registry.
class TowerBase : public Component, public TowerTap {
public:
    std::vector<Ref<GameObject>> monsterList;
    Ref<BoxCollider2D> attackRangeCollider;
    BricksData towerModel;
    // Template data of the kind; set by the registry before Init.
    TowerLook look;

    virtual void Init(const BricksData& model);
    virtual void BattleEnd();
    virtual void BattleStart();
    void ClickEffect() override {}

    void OnTriggerEnter2D(BoxCollider2D& other) override;
    void OnTriggerExit2D(BoxCollider2D& other) override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

    // The brick this tower stands on (the "Tower" object's parent).
    GameObject* BrickObject() const;
    // Seconds until it may fire again; 0 for kinds that never fire.
    virtual float CooldownLeft() const { return 0; }

protected:
    // A monster entered / left the range (left: only one that had entered).
    virtual void MonsterEntered(MonsterBase& /*monster*/) {}
    virtual void MonsterLeft(MonsterBase& /*monster*/) {}
    // Sizes the range box from the kind's template data.
    void SetRangeBox();

private:
    std::vector<uint64_t> _enteredIds;  // of monsterList, in the same order
};

}  // namespace bw
