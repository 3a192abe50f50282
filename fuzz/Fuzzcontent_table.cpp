// A content table (bricks, levels, monsters, talents): every row through every reader.
#include <cstdint>

#include "FuzzSupport.h"
#include "data/BricksDataManager.h"
#include "data/LvDifDataManager.h"
#include "data/MonsterDataManager.h"
#include "data/SkillDataManager.h"
#include "platform/os/SafeJson.h"

using namespace bw;

template <typename Manager>
void ReadRows(const nlohmann::json& table) {
    for (const auto& row : table) {
        try {
            Manager::KeyOf(Manager::ReadRecord(row));
        } catch (const std::exception&) {
            // a bad row is refused with a message; only a crash is a finding
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    SafeJson::Error fault;
    auto table = SafeJson::Parse(fuzz::Text(data, size), fault);
    if (!table || !table->is_array()) return 0;
    ReadRows<BricksDataManager>(*table);
    ReadRows<LvDifDataManager>(*table);
    ReadRows<MonsterDataManager>(*table);
    ReadRows<SkillDataManager>(*table);
    return 0;
}
