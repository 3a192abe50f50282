#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/TowerLook.h"
#include "board/TowerRegistry.h"
#include "data/BricksData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneSingleton.h"

namespace bw {

class Brick;
class TowerBase;

// The tower registry of a level: gives a merged brick the tower of its table
// row's kind and opens and closes every registered tower around a battle. The
// list holds exactly the towers of the bricks on the board: a tower leaves it
// when its brick goes. Lives in the level template and registers itself.
class BrickTowerManager : public ScenePlaced<BrickTowerManager>, public TowerRegistry {
public:
    static constexpr const char* kManagerName = "BrickTowerManager";
    std::vector<Ref<TowerBase>> towerList;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

    // Attaches the tower of the brick's kind to its "Tower" child, closed. A
    // tower the brick already carries goes first, so a brick changed to
    // another kind, or to one without a tower, never fights as its old kind.
    void AddTowerScript(Brick& brick) override;
    // The brick's table row; an empty row (no kind) when the table has none.
    BricksData GetModel(const Brick& brick) const;
    void OpenTower() override;
    void CloseTower() override;
    // A tower being destroyed leaves the list.
    void Remove(TowerBase& tower);

private:
    TowerBase* AddKind(GameObject& towerObject, const std::string& kind);
    // What the kind reads from its template data; a one-cell range without any.
    TowerLook LookOf(const std::string& kind) const;

    const std::map<std::string, BricksData>* _dic = nullptr;
    std::map<std::string, TowerLook> _looks;
};

}  // namespace bw
