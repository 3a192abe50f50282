#pragma once

namespace bw {

// Answers "how many coins does the end of this level pay?": the level row's
// gold reward, scaled by the coin talent (400) when the talent table has the
// row for its learned level. Computed in double precision and truncated toward
// zero, so base 7 with a bonus of 0.15 pays 8.
struct LevelReward {
    static constexpr int kCoinTalent = 400;

    // The level row's goldReward; 0 when the table has no row for the id.
    static int BaseCoins(int levelId);
    // The base scaled by the coin talent.
    static int Coins(int levelId);
    // Adds the coins to the player's purse (logged when there is no profile).
    static void Pay(int coins);
};

}  // namespace bw
