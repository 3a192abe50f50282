#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "data/SkillData.h"
#include "data/TableManager.h"

namespace bw {

// Answers "what does talent row 100 + level give and cost?": the table "Jsons/Skill" by key, loaded once at
// start-up.
//     const auto& table = SkillDataManager::Instance().dataDic;
class SkillDataManager : public TableManager<SkillDataManager, SkillData> {
public:
    static constexpr const char* kResourcePath = "Jsons/Skill";

    // One row, members read in table order (used by LoadData).
    static SkillData ReadRecord(const nlohmann::json& row);
    static std::string KeyOf(const SkillData& record);
};

}  // namespace bw
