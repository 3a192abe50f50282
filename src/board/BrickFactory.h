#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BrickPool.h"
#include "board/BrickType.h"
#include "board/SweetPrefab.h"
#include "platform/engine/Math.h"

namespace bw {

class Brick;
class GameObject;

// Makes the board's brick objects from the level template's brick templates,
// reusing spent plain bricks from a pool, and upgrades bricks to a level with
// their tower. Knows nothing of cells and rules: the board places what it makes.
class BrickFactory {
public:
    // The templates by kind; the pool is kept while the plain template stays.
    void SetTemplates(const std::vector<SweetPrefab>& prefabs);
    // A brick of `type` under `parent` at `position`, named after its cell
    // (decimal x then decimal y); null, logged, without a template or brick.
    Brick* Make(BrickType type, GameObject& parent, Vec3 position, int x, int y);
    // A brick whose vanishing has ended: its tree is kept for the next refill
    // when it can be; false when the caller destroys it.
    bool Recycle(Brick& brick);
    // A new level and its picture, then the tower of that kind.
    void Promote(Brick& brick, const std::string& spriteType, int level);
    void DropPool() { _pool.reset(); }

private:
    Brick* Spawn(const std::string& path, GameObject& parent);
    void AttachTower(Brick& brick);

    std::map<BrickType, std::string> brickPreDic;
    std::unique_ptr<BrickPool> _pool;  // plain bricks, once templates are set
    bool _towerMissingLogged = false;
};

}  // namespace bw
