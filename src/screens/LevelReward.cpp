/*
 * Works out a level's coin payout from two table lookups, the level row and the talent row.
 */
#include "screens/LevelReward.h"

#include <cmath>
#include <string>

#include "data/LvDifDataManager.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"

namespace bw {

int LevelReward::BaseCoins(int levelId) {
    const LvDifData* row = LvDifDataManager::Instance().Find(std::to_string(levelId));
    return row ? row->goldReward : 0;
}

int LevelReward::Coins(int levelId) {
    int base = BaseCoins(levelId);
    int learned = SkillDataContainer::Instance().LearnedLevel(kCoinTalent);
    // The row id is the talent id plus the learned level, so level 3 looks up "403". Without a row
    // the base is paid unscaled.
    const SkillData* row = SkillDataManager::Instance().Find(std::to_string(kCoinTalent + learned));
    if (!row) return base;
    return static_cast<int>(std::trunc((row->value + 1.0) * static_cast<double>(base)));
}

}  // namespace bw
