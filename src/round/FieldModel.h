#pragma once

#include "platform/engine/Event.h"

namespace bw {

// The record of one run (the play of one layer): which level is played, how
// many the layer has and how many hit points the home base has left. A plain
// record shared by the level field, the round controller and the battle HUD.
class FieldModel {
public:
    FieldModel() = default;
    FieldModel(int layer, int level);
    FieldModel(const FieldModel&) = delete;
    FieldModel& operator=(const FieldModel&) = delete;

    int Id() const { return _id; }
    // Writes the id alone; layer and level stay.
    void SetId(int id) { _id = id; }
    int Layer() const { return _layer; }
    // Keeps the id current; raises nothing.
    void SetLayer(int layer);
    int Level() const { return _level; }
    // Keeps the id current and raises levelChangeAction, also for an unchanged value.
    void SetLevel(int level);
    int Hp() const { return _hp; }
    void SetHp(int hp) { _hp = hp; }
    // Adds `num` (negative for damage; no clamping) and raises hpChangeAction(num).
    void HpChange(int num);

    EventInt levelChangeAction;
    EventInt hpChangeAction;
    // Levels of the layer; the round controller counts them at every game start.
    int maxLv = 0;
    // True when the layer is open for play.
    bool isLock = false;

private:
    int _id = 0;
    int _layer = 0;
    int _level = 0;
    int _hp = 0;
};

}  // namespace bw
