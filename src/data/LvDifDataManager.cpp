/*
 * Turns rows of the wave table into records and counts layers and levels by walking the loaded
 * dictionary. The counts are worked out on each call, so they are 0 until the table is loaded.
 */
#include "data/LvDifDataManager.h"

#include "data/TableManagerImpl.h"

namespace bw {

// Instantiates the base's members here, where TableManagerImpl.h makes their definitions visible.
template class TableManager<LvDifDataManager, LvDifData>;

LvDifData LvDifDataManager::ReadRecord(const nlohmann::json& row) {
    LvDifData record;
    record.id = AssistMethods::ReadInt(row, "id");
    record.layer = AssistMethods::ReadInt(row, "layer");
    record.level = AssistMethods::ReadInt(row, "level");
    record.type = AssistMethods::ReadInt(row, "type");
    record.num = AssistMethods::ReadInt(row, "num");
    record.monsterId = AssistMethods::ReadString(row, "monsterId");
    record.goldReward = AssistMethods::ReadInt(row, "goldReward");
    return record;
}

// Id 203 becomes "203", without padding, so lookups must use the same plain decimal text.
std::string LvDifDataManager::KeyOf(const LvDifData& record) { return std::to_string(record.id); }

int LvDifDataManager::LayerCount() const {
    int layers = 0;
    for (const auto& [key, row] : dataDic) layers += row.level == 1 ? 1 : 0;
    return layers;
}

int LvDifDataManager::LevelCount(int layer) const {
    int levels = 0;
    // An unknown layer matches no row and gives 0.
    for (const auto& [key, row] : dataDic) levels += row.layer == layer ? 1 : 0;
    return levels;
}

}  // namespace bw
