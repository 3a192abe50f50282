/*
 * Fills one BricksData per table row through the AssistMethods readers, so a member of the wrong
 * kind throws DataError instead of yielding a half-read record.
 */
#include "data/BricksDataManager.h"

#include "data/TableManagerImpl.h"

namespace bw {

template class TableManager<BricksDataManager, BricksData>;

BricksData BricksDataManager::ReadRecord(const nlohmann::json& row) {
    BricksData record;
    record.Id = AssistMethods::ReadString(row, "Id");
    record.Type = AssistMethods::ReadString(row, "Type");
    record.Damage = AssistMethods::ReadInt(row, "Damage");
    record.Cd = AssistMethods::ReadDouble(row, "Cd");
    record.EffectValue = AssistMethods::ReadDouble(row, "EffectValue");
    record.Lv = AssistMethods::ReadInt(row, "Lv");
    return record;
}

// Rows without an Id all share the empty key.
std::string BricksDataManager::KeyOf(const BricksData& record) { return record.Id.value_or(""); }

}  // namespace bw
