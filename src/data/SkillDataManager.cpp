/*
 * Turns rows of the talent table into records and supplies their keys; the shared table base does
 * the loading.
 */
#include "data/SkillDataManager.h"

#include "data/TableManagerImpl.h"

namespace bw {

template class TableManager<SkillDataManager, SkillData>;

SkillData SkillDataManager::ReadRecord(const nlohmann::json& row) {
    SkillData record;
    record.id = AssistMethods::ReadInt(row, "id");
    record.icon = AssistMethods::ReadString(row, "icon");
    record.name = AssistMethods::ReadString(row, "name");
    record.des = AssistMethods::ReadString(row, "des");
    record.lv = AssistMethods::ReadInt(row, "lv");
    record.value = AssistMethods::ReadDouble(row, "value");
    record.cost = AssistMethods::ReadInt(row, "cost");
    return record;
}

// The key comes from the numeric id alone, so base id 200 at level 3 is found under "203".
std::string SkillDataManager::KeyOf(const SkillData& record) { return std::to_string(record.id); }

}  // namespace bw
