/*
 * Sells talent levels and keeps the coins and the talent file in step through a small note in the
 * preferences. Learn checks the level, the price and the purse, then spends, writes the level and
 * removes the note. FinishInterrupted picks up from a note that is still there and shares the
 * write and refund steps with Learn.
 */
#include "data/TalentPurchase.h"

#include <charconv>

#include "data/GameBaseModel.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "data/SkillDataSaveManager.h"
#include "platform/engine/Prefs.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

const SkillData* Row(int id) { return SkillDataManager::Instance().Find(std::to_string(id)); }

struct Note {
    int baseId = 0, level = 0, cost = 0;
};

// Reads "200:3:150" as base 200, level 3, cost 150.
std::optional<Note> ReadNote(std::string_view text) {
    Note note;
    int* parts[] = {&note.baseId, &note.level, &note.cost};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < 3; ++i) {
        auto [next, error] = std::from_chars(at, end, *parts[i]);
        // The first two numbers must be followed by a colon and the third must end the text, so
        // "200:3" and "200:3:150x" are both refused, as is a number too large for int.
        if (error != std::errc() || (i < 2 ? next == end || *next != ':' : next != end)) return std::nullopt;
        at = next + (i < 2 ? 1 : 0);
    }
    // Learn notes the learned level plus one, so a bought level is at least 1.
    if (note.level < 1 || note.cost < 0) return std::nullopt;
    return note;
}

}  // namespace

int TalentPurchase::LearnedLevel(int baseId) { return SkillDataContainer::Instance().LearnedLevel(baseId); }

SkillData TalentPurchase::ShownRow(const SkillData& baseRow) {
    // With level 5 learned and rows only up to 203, this tries 205 and 204 and returns 203. Level
    // 0 skips the loop.
    for (int level = LearnedLevel(baseRow.id); level > 0; --level)
        if (const SkillData* row = Row(baseRow.id + level)) return *row;
    return baseRow;
}

int TalentPurchase::LevelCount(const SkillData& baseRow) {
    int count = 0;
    // The base row matches its own icon: rows 200 to 203 sharing one count as 4.
    for (const auto& [key, row] : SkillDataManager::Instance().dataDic) count += row.icon == baseRow.icon ? 1 : 0;
    return count;
}

TalentPurchase::Outcome TalentPurchase::Learn(const SkillData& baseRow) {
    int level = LearnedLevel(baseRow.id);
    int cost = Price(baseRow);
    // The count includes the base row, so with rows 200 to 203 it alone still admits level 3; a
    // negative price in the shown row also ends the sale.
    if (level >= LevelCount(baseRow) || cost < 0) {
        Debug::LogWarning("天赋" + std::to_string(baseRow.id) + "已满级，不能再学习");
        return Outcome::AtLastLevel;
    }
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile || profile->Cion() < cost) return Outcome::ShortOfCoins;
    if (!Spend(baseRow.id, level + 1, cost)) return Outcome::NotSaved;
    Debug::Log("id是" + std::to_string(baseRow.id));
    if (!WriteLevel(baseRow.id, level + 1)) {
        Refund(cost);
        return Outcome::NotSaved;
    }
    // The note goes only after the level is in the file. A kill just before this leaves a note
    // whose level is already learned, which the next start merely deletes.
    Prefs::DeleteKey(kPendingKey);
    Prefs::Flush();
    return Outcome::Learned;
}

bool TalentPurchase::Spend(int baseId, int level, int cost) {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) return false;
    // Set before the coins change, so that one flush carries both; coins flushed first could be
    // lost to a kill with no note of them.
    Prefs::SetString(kPendingKey,
                     std::to_string(baseId) + ":" + std::to_string(level) + ":" + std::to_string(cost));
    profile->SetCion(profile->Cion() - cost);  // flushes the note with the coins
    return true;
}

bool TalentPurchase::WriteLevel(int baseId, int level) {
    // The file is written whole from memory: a failed write must not leave
    // the level there either, or the next save would store it unpaid.
    std::optional<SkillDataSaves> before = SkillDataContainer::Instance().DataSavesDic();
    if (SkillDataSaveManager::Instance().SaveDataJson({{std::to_string(baseId), SkillDataSave{baseId, level}}}))
        return true;
    SkillDataContainer::Instance().SetDataSavesDic(std::move(before));
    return false;
}

void TalentPurchase::Refund(int cost) {
    Debug::LogError("the talent level could not be saved; its " + std::to_string(cost) + " coins are given back");
    // Deleted before the coins return: a note that outlived the refund would have the next start
    // write the level for free.
    Prefs::DeleteKey(kPendingKey);
    if (GameBaseModel* profile = GameBaseModel::Instance().Get())
        profile->SetCion(profile->Cion() + cost);  // flushes the deleted note with the coins
    else
        Prefs::Flush();
}

void TalentPurchase::FinishInterrupted() {
    if (!Prefs::HasKey(kPendingKey)) return;
    std::string text = Prefs::GetString(kPendingKey);
    std::optional<Note> note = ReadNote(text);
    if (!note) {
        Debug::LogError("a talent purchase note of no known form was dropped: " + text.substr(0, 64));
        Prefs::DeleteKey(kPendingKey);
        Prefs::Flush();
        return;
    }
    // The file was written before the interruption, so only the note is left to clear.
    if (LearnedLevel(note->baseId) >= note->level) {
        Prefs::DeleteKey(kPendingKey);
        Prefs::Flush();
        return;
    }
    Debug::LogWarning("a talent purchase was cut short; level " + std::to_string(note->level) + " of talent " +
                      std::to_string(note->baseId) + " is saved now");
    // The coins were taken when the note was written, so nothing is charged here.
    if (!WriteLevel(note->baseId, note->level)) {
        Refund(note->cost);
        return;
    }
    Prefs::DeleteKey(kPendingKey);
    Prefs::Flush();
}

}  // namespace bw
