#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Singleton.h"
#include "data/SkillDataSave.h"

namespace bw {

// Talent base id in decimal ("100" ... "400") -> saved level, in insertion order
// (the order the talent file lists them in).
using SkillDataSaves = nlohmann::ordered_map<std::string, SkillDataSave>;

// Answers "which talent levels are learned?" in memory: filled once at start-up
// from the talent file, rewritten through SkillDataSaveManager::SaveDataJson.
//     int lv = SkillDataContainer::Instance().LearnedLevel(200);
class SkillDataContainer : public Singleton<SkillDataContainer> {
public:
    // May be absent (set so by a caller); readers then count every talent as level 0.
    const std::optional<SkillDataSaves>& DataSavesDic() const { return _dataSavesDic; }
    std::optional<SkillDataSaves>& DataSavesDic() { return _dataSavesDic; }
    void SetDataSavesDic(std::optional<SkillDataSaves> value) { _dataSavesDic = std::move(value); }

    // The learned level of a talent base id; 0 without an entry or a dictionary.
    int LearnedLevel(int baseId) const;

private:
    std::optional<SkillDataSaves> _dataSavesDic = SkillDataSaves{};
};

}  // namespace bw
