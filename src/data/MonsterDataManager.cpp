/*
 * Turns rows of the monster table into records and supplies the text key each is filed under.
 */
#include "data/MonsterDataManager.h"

#include "data/TableManagerImpl.h"

namespace bw {

template class TableManager<MonsterDataManager, MonsterData>;

MonsterData MonsterDataManager::ReadRecord(const nlohmann::json& row) {
    MonsterData record;
    record.id = AssistMethods::ReadString(row, "id");
    record.hp = AssistMethods::ReadInt(row, "hp");
    record.prefab = AssistMethods::ReadString(row, "prefab");
    return record;
}

// A missing id gives an empty key here, where dereferencing the empty optional would be undefined.
std::string MonsterDataManager::KeyOf(const MonsterData& record) { return record.id.value_or(""); }

}  // namespace bw
