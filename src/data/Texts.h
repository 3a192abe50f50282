#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameSettings.h"

namespace bw {

// Every text the player sees, by name. The table in Texts.cpp gives each its
// Chinese text (the default) and its English one; "{}" marks where Format puts
// its values, in order.
enum class TextId : uint16_t {
    // main menu and chapters
    GameTitle, MenuSubtitle, MenuStart, MenuTalents, MenuCodes, MenuGroup, ChooseChapter, ChooseLevel, Back,
    Chapter1, Chapter2, Chapter3, Chapter4, Chapter5, Chapter6, Chapter7, Chapter8, Chapter9, Chapter10,
    ChapterLocked, ChapterCleared, ChapterStart, ChapterLockedWhy,
    // top bar
    StaminaCountdown, StaminaFull,
    // battle HUD and items
    HudLevel, HudSteps, WaveComing, LevelHeld, BossWolfKing, BossTreant, BossBoneKing, BossOrchid, BossSkullLord,
    BossDemonLord, BossGeneric, ItemDestroyName, ItemDestroyDes, ItemChangeName, ItemChangeDes, ItemUsesPerRun,
    ItemNotNow, ItemUse, ItemGetFree, ItemOwned, ItemNoneLeft, ItemPickDestroy, ItemPickChange, Combo, Reshuffle,
    // win and lose
    WinTitle, WinMessage, WinDouble, LoseAdsTitle, LoseAdsMessage, Revive, GiveUp, LoseTitle, Restart,
    CoinsGained, Revived,
    // talents
    TalentsTitle, TalentMaxLevel, TalentLevel, NotEnoughCoins, TalentUpgraded, TalentNotSaved,
    TalentHpName, TalentSpeedName, TalentSlowName, TalentCoinName,
    TalentTier1, TalentTier2, TalentTier3, TalentTier4, TalentTier5, TalentTier6, TalentWithTier,
    TalentUnlearned, TalentHpDes, TalentSpeedDes, TalentSlowDes, TalentCoinDes, TalentMaxed,
    // daily reward
    DailyTitle, DailyHint, DailyPick, DailyClaimAll, DailyClaim, DailyDestroy, DailyChange, DailyCoins,
    DailyAllClaimed,
    // codes, stamina, rating, saved run, guide
    CodeTitle, CodeMessage, CodePlaceholder, CodeRedeem, CodeWrong, CodeUsed, CodeDone,
    StaminaTitle, StaminaMessage, StaminaWatch, StaminaClaimed,
    RateTitle, RateMessage, RateGo, RateCoins,
    ResumeTitle, ResumeMessage, ResumeNo, ResumeYes,
    Guide1Title, Guide1Text, GuideNext, Guide2Title, Guide2Text, GuideStart,
    // settings
    SettingsTitle, SettingsMusic, SettingsSound, SettingsGiveUp, SettingsLanguage, SettingsReducedMotion,
    SettingsLargerText, SettingsHighContrast, SettingsTapToSwap,
    // start-up, videos, account
    SaveRestored, DataDamaged, CannotStart, AdCooldown,
    WelcomeTitle, WelcomeMessage, PrivacyAgree, PrivacyPolicy, Login, PrivacyFirst, LoginVerified,
    MinorHours, MinorTimeUsed,
    Count
};

struct TextEntry {
    TextId id;
    const char* key;      // stable name, for the driver and messages
    const char* chinese;  // the default
    const char* english;
};

class Texts {
public:
    // The text in the player's language.
    static const char* Get(TextId id);
    static const char* Get(TextId id, Language language);
    // The text with each "{}" replaced by the next value; marks without a value stay.
    static std::string Format(TextId id, const std::vector<std::string>& values);
    static std::string Format(std::string_view pattern, const std::vector<std::string>& values);
    static const TextEntry& Entry(TextId id);
    static const TextEntry* Find(std::string_view key);
    // Every entry, in TextId order.
    static std::span<const TextEntry> All();
};

}  // namespace bw
