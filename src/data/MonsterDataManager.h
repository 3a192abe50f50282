#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "data/MonsterData.h"
#include "data/TableManager.h"

namespace bw {

// Answers "how many hit points and which template does monster id X have?": the table "Jsons/Monster" by key,
// loaded once at start-up.
//     const auto& table = MonsterDataManager::Instance().dataDic;
class MonsterDataManager : public TableManager<MonsterDataManager, MonsterData> {
public:
    static constexpr const char* kResourcePath = "Jsons/Monster";

    // One row, members read in table order (used by LoadData).
    static MonsterData ReadRecord(const nlohmann::json& row);
    static std::string KeyOf(const MonsterData& record);
};

}  // namespace bw
