#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "data/BricksData.h"
#include "data/TableManager.h"

namespace bw {

// Answers "which tower stats does brick id row_2 have?": the table "Jsons/Bricks" by key, loaded once at
// start-up.
//     const auto& table = BricksDataManager::Instance().dataDic;
class BricksDataManager : public TableManager<BricksDataManager, BricksData> {
public:
    static constexpr const char* kResourcePath = "Jsons/Bricks";

    // One row, members read in table order (used by LoadData).
    static BricksData ReadRecord(const nlohmann::json& row);
    static std::string KeyOf(const BricksData& record);
};

}  // namespace bw
