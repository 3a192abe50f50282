/*
 * Looks up a talent's saved level by the decimal text of its base id.
 */
#include "data/SkillDataContainer.h"

namespace bw {

int SkillDataContainer::LearnedLevel(int baseId) const {
    if (!_dataSavesDic) return 0;
    auto it = _dataSavesDic->find(std::to_string(baseId));
    return it == _dataSavesDic->end() ? 0 : it->second.Lv;
}

}  // namespace bw
