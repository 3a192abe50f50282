/*
 * Finds a level's gold reward by id, scales it by the row of the learned coin talent and credits
 * coins to the player's profile. Pay adds the amount it is handed and knows nothing of levels or
 * talents.
 */
#include "data/LevelReward.h"

#include <cmath>
#include <string>

#include "data/GameBaseModel.h"
#include "data/LvDifDataManager.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "platform/os/Debug.h"

namespace bw {

int LevelReward::BaseCoins(int levelId) {
    const LvDifData* row = LvDifDataManager::Instance().Find(std::to_string(levelId));
    return row ? row->goldReward : 0;
}

int LevelReward::Coins(int levelId) {
    int base = BaseCoins(levelId);
    int learned = SkillDataContainer::Instance().LearnedLevel(kCoinTalent);
    // With level 2 learned the key is "402"; with nothing learned it is "400", so level 0 is
    // looked up too.
    const SkillData* row = SkillDataManager::Instance().Find(std::to_string(kCoinTalent + learned));
    if (!row) return base;
    // A value of 0.25 on a base of 10 gives 12.5 and pays 12.
    return static_cast<int>(std::trunc((row->value + 1.0) * static_cast<double>(base)));
}

void LevelReward::Pay(int coins) {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) {
        Debug::LogWarning("no player profile: " + std::to_string(coins) + " coins were not paid");
        return;
    }
    profile->SetCion(profile->Cion() + coins);
}

}  // namespace bw
