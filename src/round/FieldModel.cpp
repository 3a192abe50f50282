/*
 * Keeps a run's layer, level and id in step, the id being layer * 100 + level, so layer 3, level 7
 * gives 307.
 */
#include "round/FieldModel.h"

namespace bw {

FieldModel::FieldModel(int layer, int level) {
    SetLayer(layer);
    _level = level;
    _id = layer * 100 + level;
}

void FieldModel::SetLayer(int layer) {
    _id = _level + layer * 100;
    _layer = layer;
}

// The id is updated before the event goes out, so listeners already read the new one.
void FieldModel::SetLevel(int level) {
    _level = level;
    _id = level + _layer * 100;
    levelChangeAction.Invoke(level);
}

void FieldModel::HpChange(int num) {
    SetHp(_hp + num);
    hpChangeAction.Invoke(num);
}

}  // namespace bw
