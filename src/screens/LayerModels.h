#pragma once

#include <memory>
#include <vector>

#include "round/FieldModel.h"

namespace bw {

// Answers "which layers can be chosen?" for both selection screens: one run
// record per layer (level 1, id layer*100+1), open up to the highest unlocked
// layer ("CurrentMaxLayerNum", read from the store).
struct LayerModels {
    // Layers = the level table's rows with level 1 (none before the tables load).
    static int LayerCount();
    static std::vector<std::shared_ptr<FieldModel>> Build();
};

}  // namespace bw
