#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace bw {

class Brick;
class GameObject;
class World;

// Spent brick trees of one template, kept for the next refill: making a
// brick's six objects costs more than a whole refill may. A plain brick comes
// back when its vanishing ends; it waits inactive under a hidden holder and is
// handed out again reset to the template's state and with a new identity, so
// every handle to the brick it was reads null, as after a destruction.
class BrickPool {
public:
    static constexpr size_t kCapacity = 64;

    explicit BrickPool(std::string templatePath) : _templatePath(std::move(templatePath)) {}
    ~BrickPool();
    BrickPool(const BrickPool&) = delete;
    BrickPool& operator=(const BrickPool&) = delete;

    const std::string& templatePath() const { return _templatePath; }
    // A kept tree moved under `parent`, active and reset; null when none is kept.
    Brick* Take(GameObject& parent);
    // Keeps the tree of a spent brick of this template; false when it is not
    // one to keep (another template, a tower, a full pool) and must be destroyed.
    bool Give(Brick& brick);
    size_t size() const { return _kept.size(); }

private:
    GameObject& Holder(World& world);

    std::string _templatePath;
    Ref<GameObject> _holder;
    std::vector<Ref<Brick>> _kept;
};

}  // namespace bw
