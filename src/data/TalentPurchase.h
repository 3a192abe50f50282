#pragma once

#include <string>

#include "data/SkillData.h"

namespace bw {

// Buys the next level of a talent with coins. The coins live in the
// preferences store and the levels in the talent file, and no single write
// covers both, so a purchase leaves a note of itself in the store:
//   1. the coins are spent and the note is written, in one flush;
//   2. the talent file is written with the new level;
//   3. the note is deleted.
// A failed talent write gives the coins back (with the note, in one flush). A
// start that finds a note finishes what a kill interrupted: it writes the
// level the coins paid for, or gives the coins back when it cannot.
//     if (TalentPurchase::Learn(200) == TalentPurchase::Outcome::Learned) ...
class TalentPurchase {
public:
    // "<base id>:<level bought>:<coins paid>", present only while a purchase runs.
    static constexpr const char* kPendingKey = "TalentPurchase";

    enum class Outcome { Learned, ShortOfCoins, AtLastLevel, NotSaved };

    static int LearnedLevel(int baseId);
    // The row shown for the learned level: base id + level, or the last row
    // below it the table has (a level without its row keeps the row before).
    static SkillData ShownRow(const SkillData& baseRow);
    // The coins the next level costs: the cost of the shown row.
    static int Price(const SkillData& baseRow) { return ShownRow(baseRow).cost; }
    // The talent's number of levels: the rows of the table sharing its icon.
    static int LevelCount(const SkillData& baseRow);

    // Buys one level of the talent whose base row is `baseRow`.
    static Outcome Learn(const SkillData& baseRow);
    // Start-up, after the talent file was read: finishes a purchase a kill cut short.
    static void FinishInterrupted();

    // The first part of Learn alone (the coins spent and the note written),
    // so a case can stop where a kill would.
    static bool Spend(int baseId, int level, int cost);

private:
    static bool WriteLevel(int baseId, int level);
    static void Refund(int cost);
};

}  // namespace bw
