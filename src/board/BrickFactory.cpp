/*
 * Supplies brick objects by kind, taking plain ones from a pool when it can and spawning the rest
 * from templates. SetTemplates has to come first, since it fills the lookup Make depends on and
 * decides whether a pool exists. Spent bricks come back through Recycle, and Promote raises a
 * brick to a new level and has its tower attached.
 */
#include "board/BrickFactory.h"

#include "board/Brick.h"
#include "board/TowerRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

void BrickFactory::SetTemplates(const std::vector<SweetPrefab>& prefabs) {
    brickPreDic.clear();
    // emplace keeps the first entry if a kind is listed twice.
    for (const SweetPrefab& pair : prefabs) brickPreDic.emplace(pair.type, pair.prefab);
    auto plain = brickPreDic.find(BrickType::NORMAL);
    if (plain == brickPreDic.end())
        _pool.reset();
    else if (!_pool || _pool->templatePath() != plain->second)
        _pool = std::make_unique<BrickPool>(plain->second);
}

Brick* BrickFactory::Make(BrickType type, GameObject& parent, Vec3 position, int x, int y) {
    auto it = brickPreDic.find(type);
    if (it == brickPreDic.end()) {
        Debug::LogError(std::string("board: the level template has no brick template for kind ") +
                        std::string(BrickTypeName(type)));
        return nullptr;
    }
    // The pool serves only its own template path. An empty-handed Take falls through to Spawn.
    Brick* brick = _pool && _pool->templatePath() == it->second ? _pool->Take(parent) : nullptr;
    if (!brick) brick = Spawn(it->second, parent);
    if (!brick) return nullptr;
    GameObject* object = &brick->gameObject();
    object->SetName(std::to_string(x) + std::to_string(y));
    object->transform().SetPosition(position);
    return brick;
}

Brick* BrickFactory::Spawn(const std::string& path, GameObject& parent) {
    GameObject* object = Templates::Spawn(path, &parent);
    Brick* brick = object ? object->GetComponent<Brick>() : nullptr;
    if (!brick) {
        // A spawned object without a Brick is removed at once, so no stray stays under the parent.
        if (object) DestroyImmediate(*object);
        Debug::LogError("board: template " + path + " made no brick");
        return nullptr;
    }
    brick->SetTemplatePath(path);
    return brick;
}

bool BrickFactory::Recycle(Brick& brick) { return _pool && _pool->Give(brick); }

void BrickFactory::Promote(Brick& brick, const std::string& spriteType, int level) {
    // Type and level go in before SetSprite, which builds the path and brickId from them.
    brick.brickSpriteType = spriteType;
    brick.lv = level;
    brick.SetSprite();
    AttachTower(brick);
}

void BrickFactory::AttachTower(Brick& brick) {
    if (auto* towers = brick.gameObject().world().FindObjectOfType<TowerRegistry>()) {
        towers->AddTowerScript(brick);
        return;
    }
    if (!_towerMissingLogged) Debug::Log("board: no tower registry in the scene; merged bricks get no tower");
    // Limits the message to once per factory, however many bricks are promoted.
    _towerMissingLogged = true;
}

}  // namespace bw
