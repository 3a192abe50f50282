#pragma once

namespace bw {

class Brick;

// What the board and the round need from the tower registry of the battle: the
// registry component implements this, and the board finds it in the scene.
// Without one the board plays on with tower-less bricks.
class TowerRegistry {
public:
    virtual ~TowerRegistry() = default;
    // Attaches the tower of the brick's kind to its "Tower" child, closed.
    virtual void AddTowerScript(Brick& brick) = 0;
    // Battle start / end: every registered tower opens / closes.
    virtual void OpenTower() = 0;
    virtual void CloseTower() = 0;
};

}  // namespace bw
