#include "board/BrickPool.h"

#include "board/Brick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace bw {

// The board lets its pool go when it is destroyed itself, also while its
// world is being torn down (no engine is current then).
BrickPool::~BrickPool() {
    if (GameObject* holder = _holder.Get(); holder && !holder->dying()) holder->world().Destroy(*holder);
}

GameObject& BrickPool::Holder(World& world) {
    if (GameObject* holder = _holder.Get()) return *holder;
    // Outside the level, so nothing that walks the level's bricks meets a kept one.
    GameObject& holder = world.Create("BrickPool");
    holder.SetActive(false);
    _holder = &holder;
    return holder;
}

bool BrickPool::Give(Brick& brick) {
    if (brick.templatePath() != _templatePath || !brick.IsReusable() || _kept.size() >= kCapacity)
        return false;
    GameObject& tree = brick.gameObject();
    if (tree.dying()) return false;
    // Inactive first: its sequences and moves stop before it changes hands.
    tree.SetActive(false);
    tree.transform().SetParent(&Holder(tree.world()).transform(), false);
    tree.world().RenewIdentity(tree);
    brick.Rebind();
    // Reset while it waits, not when a refill takes it: nothing reaches a kept
    // tree in between, and the refill hands out dozens in one pass.
    brick.ResetForReuse();
    _kept.emplace_back(&brick);
    return true;
}

Brick* BrickPool::Take(GameObject& parent) {
    while (!_kept.empty()) {
        Ref<Brick> ref = _kept.back();
        _kept.pop_back();
        Brick* brick = ref.Get();
        if (!brick) continue;
        GameObject& tree = brick->gameObject();
        tree.transform().SetParent(&parent.transform(), false);
        tree.SetActive(true);
        return brick;
    }
    return nullptr;
}

}  // namespace bw
