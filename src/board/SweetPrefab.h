#pragma once

#include <string>

#include "board/BrickType.h"

namespace bw {

// Level template data: which brick template ("Prefabs/Bricks/Normal") the board
// instantiates for a brick kind.
struct SweetPrefab {
    BrickType type = BrickType::NORMAL;
    std::string prefab;
};

}  // namespace bw
