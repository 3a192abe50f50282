#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "data/LvDifData.h"
#include "data/TableManager.h"

namespace bw {

// Answers "which wave and reward does level id 203 have, and how many layers are there?": the table
// "Jsons/LvDif" by key, loaded once at start-up.
//     const auto& table = LvDifDataManager::Instance().dataDic;
class LvDifDataManager : public TableManager<LvDifDataManager, LvDifData> {
public:
    static constexpr const char* kResourcePath = "Jsons/LvDif";

    // One row, members read in table order (used by LoadData).
    static LvDifData ReadRecord(const nlohmann::json& row);
    static std::string KeyOf(const LvDifData& record);

    // Rows with level 1: one per layer, so this is the number of layers.
    int LayerCount() const;
    // Rows of `layer`: its number of levels.
    int LevelCount(int layer) const;
};

}  // namespace bw
