#pragma once

#include <string>

namespace bw {

// One spawned monster's share of its wave: its remaining health and the
// template it was made from. Kept by the monster's component.
struct MonsterModel {
    int m_Health = 0;
    // Template path ("Prefabs/Monster/Slime").
    std::string m_Prefab;
};

}  // namespace bw
