/*
 * Adjusts a game value by a learned talent: the saved level picks a table row, and that row's
 * value is added or used as a factor.
 */
#include "data/SkillEffect.h"

#include <string>

#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"

namespace bw {

int SkillEffect::LearnedLevel(int baseId) { return SkillDataContainer::Instance().LearnedLevel(baseId); }

const SkillData* SkillEffect::Row(int baseId) {
    // Level 3 of talent 200 looks up the key "203"; level 0 looks up "200" itself.
    return SkillDataManager::Instance().Find(std::to_string(baseId + LearnedLevel(baseId)));
}

int SkillEffect::HomeHp(int baseHp) {
    const SkillData* row = Row(kHitPoints);
    return row ? baseHp + static_cast<int>(row->value) : baseHp;
}

float SkillEffect::AttackInterval(float interval) {
    const SkillData* row = Row(kAttackSpeed);
    return row ? interval * (1.0f - static_cast<float>(row->value)) : interval;
}

float SkillEffect::MonsterSpeed(float baseSpeed) {
    const SkillData* row = Row(kSlowMonsters);
    return row ? baseSpeed * (1.0f - static_cast<float>(row->value)) : baseSpeed;
}

int SkillEffect::CoinReward(int goldReward) {
    const SkillData* row = Row(kCoinBonus);
    // The fraction is dropped: value 0.5 on a reward of 5 gives 7.5, so 7.
    return row ? static_cast<int>((row->value + 1) * goldReward) : goldReward;
}

}  // namespace bw
