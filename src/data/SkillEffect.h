#pragma once

#include "data/SkillData.h"

namespace bw {

// Answers "what does the player's talent do to this value?": the learned level L
// of a talent picks the talent table row base + L; its `value` v is applied.
// Without that row no effect is applied and the value given comes back unchanged.
struct SkillEffect {
    static constexpr int kHitPoints = 100;     // home hit points = base + trunc(v)
    static constexpr int kAttackSpeed = 200;   // attack interval * (1 - v)
    static constexpr int kSlowMonsters = 300;  // monster base speed * (1 - v)
    static constexpr int kCoinBonus = 400;     // reward = trunc((v + 1) * goldReward)

    // The learned level of a base id (0 when nothing is saved for it).
    static int LearnedLevel(int baseId);
    // The talent table row for the learned level, or null.
    static const SkillData* Row(int baseId);

    static int HomeHp(int baseHp = 5);
    static float AttackInterval(float interval);
    static float MonsterSpeed(float baseSpeed);
    static int CoinReward(int goldReward);
};

}  // namespace bw
