/*
 * Keeps the game's wording in Chinese and English in one constant table and serves it by id or by
 * text key. An entry's position equals the number of its TextId, which a compile-time check
 * enforces, so a lookup by id is a plain array access while a lookup by key walks the table. Get
 * chooses the language, either the one passed in or the one in the settings, and Format fills the
 * "{}" places of a pattern with values. The table is never written, so references and pointers
 * into it stay valid while the program runs.
 */
#include "data/Texts.h"

#include <array>

namespace bw {

namespace {

using enum TextId;

// Chinese first, as the game has always said it; English beside it, short
// enough for the same boxes.
constexpr std::array kTable{
    TextEntry{GameTitle, "menu.title", "砖块浪潮", "Brickwave"},
    TextEntry{MenuSubtitle, "menu.subtitle", "三消合成 · 砖塔守城", "Match · Merge · Defend"},
    TextEntry{MenuStart, "menu.start", "开始游戏", "Play"},
    TextEntry{MenuTalents, "menu.talents", "天赋", "Talents"},
    TextEntry{MenuCodes, "menu.codes", "兑换码", "Codes"},
    TextEntry{MenuGroup, "menu.group", "玩家群", "Group"},
    TextEntry{ChooseChapter, "select.chapter", "选择章节", "Chapters"},
    TextEntry{ChooseLevel, "select.level", "选择关卡", "Levels"},
    TextEntry{Back, "common.back", "返回", "Back"},
    TextEntry{Chapter1, "chapter.1", "1:丛林花园", "1: Jungle Garden"},
    TextEntry{Chapter2, "chapter.2", "2:深林秘境", "2: Deep Woods"},
    TextEntry{Chapter3, "chapter.3", "3:枯骨巢穴", "3: Bone Lair"},
    TextEntry{Chapter4, "chapter.4", "4:幽兰侵袭", "4: Orchid Raid"},
    TextEntry{Chapter5, "chapter.5", "5.骷髅地", "5: Skull Hill"},
    TextEntry{Chapter6, "chapter.6", "6:迷雾沼泽", "6: Misty Swamp"},
    TextEntry{Chapter7, "chapter.7", "7:水晶洞窟", "7: Crystal Cave"},
    TextEntry{Chapter8, "chapter.8", "8:珊瑚海湾", "8: Coral Bay"},
    TextEntry{Chapter9, "chapter.9", "9:云端天宫", "9: Sky Palace"},
    TextEntry{Chapter10, "chapter.10", "10:暗夜魔城", "10: Night Castle"},
    TextEntry{ChapterLocked, "chapter.locked", "通关上一章解锁", "Clear the last chapter first"},
    TextEntry{ChapterCleared, "chapter.cleared", "已通关", "Cleared"},
    TextEntry{ChapterStart, "chapter.start", "点击开始 · 体力-1", "Tap to play · 1 stamina"},
    TextEntry{ChapterLockedWhy, "chapter.lockedWhy", "通关第{}章后解锁", "Clear chapter {} to unlock it"},
    TextEntry{StaminaCountdown, "topbar.countdown", "{}s后获得1点", "+1 in {}s"},
    TextEntry{StaminaFull, "topbar.full", "体力已满", "Stamina full"},
    TextEntry{HudLevel, "hud.level", "第{}关", "Level {}"},
    TextEntry{HudSteps, "hud.steps", "步数", "Steps"},
    TextEntry{WaveComing, "banner.wave", "怪物来袭！", "Here they come!"},
    TextEntry{LevelHeld, "banner.held", "第{}关 守住了！", "Level {} held!"},
    TextEntry{BossWolfKing, "boss.wolfKing", "狼王来袭！", "The Wolf King!"},
    TextEntry{BossTreant, "boss.treant", "古树精来袭！", "The Old Treant!"},
    TextEntry{BossBoneKing, "boss.boneKing", "骨王来袭！", "The Bone King!"},
    TextEntry{BossOrchid, "boss.orchid", "幽兰花妖来袭！", "The Orchid Witch!"},
    TextEntry{BossSkullLord, "boss.skullLord", "骷髅领主来袭！", "The Skull Lord!"},
    TextEntry{BossDemonLord, "boss.demonLord", "魔王来袭！", "The Demon Lord!"},
    TextEntry{BossGeneric, "boss.any", "首领来袭！", "Boss ahead!"},
    TextEntry{ItemDestroyName, "item.destroy.name", "消除", "Destroy"},
    TextEntry{ItemDestroyDes, "item.destroy.des", "消除一个方块", "Destroys one brick"},
    TextEntry{ItemChangeName, "item.change.name", "交换", "Swap"},
    TextEntry{ItemChangeDes, "item.change.des", "将两个方块交换位置", "Swaps any two bricks"},
    TextEntry{ItemUsesPerRun, "item.perRun", "每局只可使用3次", "Only 3 uses per run"},
    TextEntry{ItemNotNow, "item.notNow", "现在无法使用道具", "Items can't be used now"},
    TextEntry{ItemUse, "item.use", "使用", "Use"},
    TextEntry{ItemGetFree, "item.free", "免费领取", "Get free"},
    TextEntry{ItemOwned, "item.owned", "拥有：{}", "Owned: {}"},
    TextEntry{ItemNoneLeft, "item.noneLeft", "道具不足，无法使用", "None left to use"},
    TextEntry{ItemPickDestroy, "item.pickDestroy", "选择一个方块删除", "Pick a brick to destroy"},
    TextEntry{ItemPickChange, "item.pickChange", "选择两个方块交换", "Pick two bricks to swap"},
    TextEntry{Combo, "board.combo", "连消!\r\n+", "Combo!\r\n+"},
    TextEntry{Reshuffle, "board.reshuffle", "无合成方块，重新随机", "No merges left, reshuffled"},
    TextEntry{WinTitle, "win.title", "胜利", "Victory"},
    TextEntry{WinMessage, "win.message", "城堡守住了！", "The castle held!"},
    TextEntry{WinDouble, "win.double", "双倍领取", "Double it"},
    TextEntry{LoseAdsTitle, "revive.title", "城堡失守", "The castle fell"},
    TextEntry{LoseAdsMessage, "revive.message", "观看视频即可复活\n继续守卫城堡！",
              "Watch a video to revive\nand keep defending!"},
    TextEntry{Revive, "revive.button", "复活", "Revive"},
    TextEntry{GiveUp, "common.giveUp", "放弃", "Give up"},
    TextEntry{LoseTitle, "lose.title", "挑战失败", "Defeated"},
    TextEntry{Restart, "lose.restart", "重新开始", "Restart"},
    TextEntry{CoinsGained, "run.coins", "获得金币：{}", "Coins: {}"},
    TextEntry{Revived, "run.revived", "复活成功", "Revived!"},
    TextEntry{TalentsTitle, "talents.title", "天赋", "Talents"},
    TextEntry{TalentMaxLevel, "talents.max", "已满级", "Max level"},
    TextEntry{TalentLevel, "talents.level", "等级：{}", "Level {}"},
    TextEntry{NotEnoughCoins, "coins.short", "金币不足", "Not enough coins"},
    TextEntry{TalentUpgraded, "talents.upgraded", "升级成功", "Upgraded!"},
    TextEntry{TalentNotSaved, "talents.notSaved", "天赋保存失败，金币已退回", "Not saved; coins refunded"},
    TextEntry{TalentHpName, "talent.hp", "生命强化", "Vitality"},
    TextEntry{TalentSpeedName, "talent.speed", "急速攻击", "Haste"},
    TextEntry{TalentSlowName, "talent.slow", "寒霜领域", "Frost"},
    TextEntry{TalentCoinName, "talent.coin", "财富加成", "Fortune"},
    TextEntry{TalentTier1, "talent.tier.1", "初阶", "Novice"},
    TextEntry{TalentTier2, "talent.tier.2", "进阶", "Adept"},
    TextEntry{TalentTier3, "talent.tier.3", "精通", "Expert"},
    TextEntry{TalentTier4, "talent.tier.4", "大师", "Master"},
    TextEntry{TalentTier5, "talent.tier.5", "宗师", "Sage"},
    TextEntry{TalentTier6, "talent.tier.6", "传说", "Legend"},
    TextEntry{TalentWithTier, "talent.withTier", "{}·{}", "{} · {}"},
    TextEntry{TalentUnlearned, "talent.unlearned", "尚未学习。学习后{}", "Not learned yet: {}"},
    TextEntry{TalentHpDes, "talent.hp.des", "基地生命 +{}", "Base HP +{}"},
    TextEntry{TalentSpeedDes, "talent.speed.des", "塔的攻击间隔缩短 {}%", "Towers fire {}% faster"},
    TextEntry{TalentSlowDes, "talent.slow.des", "怪物移动速度降低 {}%", "Monsters {}% slower"},
    TextEntry{TalentCoinDes, "talent.coin.des", "通关金币奖励 +{}%", "Level coins +{}%"},
    TextEntry{TalentMaxed, "talent.maxed", "{}（已满级）", "{} (max)"},
    TextEntry{DailyTitle, "daily.title", "每日奖励", "Daily reward"},
    TextEntry{DailyHint, "daily.hint", "记住奖励藏在哪个宝箱里！", "Watch where each reward hides!"},
    TextEntry{DailyPick, "daily.pick", "选一个宝箱吧", "Pick a chest"},
    TextEntry{DailyClaimAll, "daily.claimAll", "全部领取", "Claim all"},
    TextEntry{DailyClaim, "daily.claim", "领取", "Claim"},
    TextEntry{DailyDestroy, "daily.destroy", "破坏方块*1", "Destroy item x1"},
    TextEntry{DailyChange, "daily.change", "交换方块*1", "Swap item x1"},
    TextEntry{DailyCoins, "daily.coins", "金币*500", "500 coins"},
    TextEntry{DailyAllClaimed, "daily.allClaimed", "获得全部奖励！", "All rewards claimed!"},
    TextEntry{CodeTitle, "code.title", "兑换码", "Redeem a code"},
    TextEntry{CodeMessage, "code.message", "输入兑换码，领取专属奖励", "Enter a code for a reward"},
    TextEntry{CodePlaceholder, "code.placeholder", "请输入兑换码", "Your code"},
    TextEntry{CodeRedeem, "code.redeem", "兑换", "Redeem"},
    TextEntry{CodeWrong, "code.wrong", "兑换码有误", "Wrong code"},
    TextEntry{CodeUsed, "code.used", "已经兑换过了", "Already redeemed"},
    TextEntry{CodeDone, "code.done", "兑换成功！", "Redeemed!"},
    TextEntry{StaminaTitle, "stamina.title", "补充体力", "More stamina"},
    TextEntry{StaminaMessage, "stamina.message", "观看一段视频\n立即获得 5 点体力",
              "Watch a short video\nfor 5 stamina at once"},
    TextEntry{StaminaWatch, "stamina.watch", "看视频 体力+5", "Watch: +5"},
    TextEntry{StaminaClaimed, "stamina.claimed", "领取成功！体力+5！", "Claimed! Stamina +5!"},
    TextEntry{RateTitle, "rate.title", "喜欢这个游戏吗？", "Like the game?"},
    TextEntry{RateMessage, "rate.message", "去商店给我们一个好评吧！\n好评即送 2000 金币",
              "Rate us in the store!\nA rating earns 2000 coins"},
    TextEntry{RateGo, "rate.go", "去评价", "Rate"},
    TextEntry{RateCoins, "rate.coins", "金币获得成功！", "Coins received!"},
    TextEntry{ResumeTitle, "resume.title", "继续游戏", "Continue"},
    TextEntry{ResumeMessage, "resume.message", "上次的关卡还没有打完\n要从保存的进度继续吗？",
              "Your last level is unfinished.\nContinue where you left off?"},
    TextEntry{ResumeNo, "resume.no", "放弃", "Discard"},
    TextEntry{ResumeYes, "resume.yes", "继续", "Continue"},
    TextEntry{Guide1Title, "guide.1.title", "玩法 1/2", "How to play 1/2"},
    TextEntry{Guide1Text, "guide.1.text", "拖动砖块和相邻的砖交换\n三块相同的砖连成一线，合成更高级的砖\n每一关有 5 步",
              "Drag a brick to swap it\nThree alike in a line merge\nEach level has 5 steps"},
    TextEntry{GuideNext, "guide.next", "下一页", "Next"},
    TextEntry{Guide2Title, "guide.2.title", "玩法 2/2", "How to play 2/2"},
    TextEntry{Guide2Text, "guide.2.text", "升级后的砖会变成防御塔\n步数用完，怪物就来了，塔会自动攻击\n守住基地就能过关！",
              "Upgraded bricks become towers\nOut of steps, monsters come\nHold the base to win the level!"},
    TextEntry{GuideStart, "guide.start", "开始", "Start"},
    TextEntry{SettingsTitle, "settings.title", "设置", "Settings"},
    TextEntry{SettingsMusic, "settings.music", "音乐", "Music"},
    TextEntry{SettingsSound, "settings.sound", "音效", "Sound"},
    TextEntry{SettingsGiveUp, "settings.giveUp", "放弃本局", "Give up run"},
    TextEntry{SettingsLanguage, "settings.language", "语言：中文", "Language: English"},
    TextEntry{SettingsReducedMotion, "settings.reducedMotion", "减少动效", "Reduced motion"},
    TextEntry{SettingsLargerText, "settings.largerText", "大号文字", "Larger text"},
    TextEntry{SettingsHighContrast, "settings.highContrast", "高对比度砖块", "High contrast"},
    TextEntry{SettingsTapToSwap, "settings.tapToSwap", "点击交换", "Tap to swap"},
    TextEntry{SaveRestored, "start.restored", "存档已从备份恢复", "Save restored from its backup"},
    TextEntry{DataDamaged, "start.damaged", "游戏数据损坏，无法开始游戏。\n出错的数据：{}\n请重新安装游戏。",
              "The game's data is damaged.\nDamaged: {}\nPlease reinstall the game."},
    TextEntry{CannotStart, "start.cannot", "无法开始游戏", "The game cannot start"},
    TextEntry{AdCooldown, "video.cooldown", "广告冷却中，请{}秒后再试", "Video not ready, try in {}s"},
    TextEntry{WelcomeTitle, "welcome.title", "欢迎来到砖块浪潮", "Welcome!"},
    TextEntry{WelcomeMessage, "welcome.message",
              "合并砖块，筑起炮塔，守住家园！\n开始游戏前，请阅读并同意隐私政策，然后登录账号。",
              "Merge bricks, raise towers, hold your home!\nBefore you play, accept the privacy policy and log in."},
    TextEntry{PrivacyAgree, "welcome.agree", "我已阅读并同意", "I accept"},
    TextEntry{PrivacyPolicy, "welcome.policy", "《隐私政策》", "Privacy policy"},
    TextEntry{Login, "welcome.login", "登录", "Log in"},
    TextEntry{PrivacyFirst, "welcome.policyFirst", "请先阅读并同意隐私政策", "Accept the privacy policy first"},
    TextEntry{LoginVerified, "account.verified", "登录成功，实名认证成功", "Logged in, identity verified"},
    TextEntry{MinorHours, "account.minorHours", "未成年玩家当前无法进行游戏", "Minors cannot play at this hour"},
    TextEntry{MinorTimeUsed, "account.minorTime", "未成年玩家游戏时长限制", "Minors' time for today is up"},
};

// Compares each entry's id with its position. Two swapped rows, a repeated id or a row missing
// from the middle all leave some entry at an index that differs from its id, and the loop stops at
// the first of these.
constexpr bool InIdOrder() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<size_t>(kTable[i].id) != i) return false;
    // The loop cannot notice rows missing at the end: a table holding only ids 0, 1 and 2 passes
    // it even when the enum goes on to 3. Comparing the size with Count, the enumerator that
    // stands for the number of texts, catches that case.
    return kTable.size() == static_cast<size_t>(TextId::Count);
}
// Entry indexes the table by id without comparing ids at run time, so this check is what makes its
// answer the right one. A new TextId needs its row at the same position in the table, or the build
// stops here. The array's size is deduced from the rows, so there is no number to update beside
// them.
static_assert(InIdOrder(), "the text table lists every TextId once, in the enum's order");

}  // namespace

const TextEntry& Texts::Entry(TextId id) {
    size_t index = static_cast<size_t>(id);
    // An id outside the table, Count itself included, yields entry 0, the game title, instead of
    // reading past the array. Callers therefore get a valid entry for whatever id they pass, and a
    // game title in an odd place on a screen points to a bad id.
    return kTable[index < kTable.size() ? index : 0];
}

// Anything other than English gets the Chinese text, so a further language value would show
// Chinese until it has a branch here. The pointer leads to constant text that the caller must not
// free. It does not follow a later change of language: a label that keeps it has to ask again.
const char* Texts::Get(TextId id, Language language) {
    const TextEntry& entry = Entry(id);
    return language == Language::English ? entry.english : entry.chinese;
}

// The settings are asked on every call and nothing is remembered here, so a call made after the
// language changes returns the new language's text.
const char* Texts::Get(TextId id) { return Get(id, GameSettings::Instance().language()); }

// Fills the placeholders from left to right, one value each: "Level {}" with "7" gives "Level 7",
// and "{} · {}" with "Haste" and "Expert" gives "Haste · Expert". With too few values the
// remaining "{}" stay in the result as they are; surplus values are ignored. Values are matched by
// position alone, so a pattern with several placeholders must name them in the same order in both
// languages.
std::string Texts::Format(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // At the last character compare sees just the one that is left, so a lone "{" at the end
        // is copied as ordinary text and nothing is read beyond the pattern. Once the values run
        // out the first test fails and the rest of the pattern is copied unchanged.
        if (next != values.end() && pattern.compare(i, 2, "{}") == 0) {
            // The value goes straight to the output and is not scanned again, so a "{}" inside it
            // is kept literally. This lets an already formatted text be a value in turn: "Towers
            // fire 15% faster" placed into "{} (max)" gives "Towers fire 15% faster (max)".
            out += *next++;
            // Steps onto the closing brace, and the loop's own increment then moves past it.
            // Without this step "Level {}" with "7" would come out as "Level 7}".
            ++i;
        } else {
            // Copying single bytes keeps Chinese text whole in UTF-8, where no byte of a
            // multi-byte character can equal a brace.
            out += pattern[i];
        }
    }
    return out;
}

// The pattern comes in the language of the settings: ItemOwned with "3" gives "Owned: 3" in
// English and "拥有：3" in Chinese. The values are inserted as given, so a word among them has to be
// fetched in the same language by the caller.
std::string Texts::Format(TextId id, const std::vector<std::string>& values) {
    return Format(Get(id), values);
}

// Searches from the top and returns the first entry whose key matches in full, case included:
// "menu.start" is found, "menu.Start" and "menu" are not. An unknown key gives null, unlike an
// unknown id in Entry, so the result must be tested before use. The order check covers ids only;
// of two rows sharing a key, the later one could not be reached here.
const TextEntry* Texts::Find(std::string_view key) {
    // Iterating by reference matters: the address returned is that of the table's own entry,
    // whereas a loop copy would be gone on return.
    for (const TextEntry& entry : kTable)
        if (key == entry.key) return &entry;
    return nullptr;
}

// A read-only view of the whole table without copying it. Entries come in the enum's order, so the
// index of an entry in the span is also the number of its TextId.
std::span<const TextEntry> Texts::All() { return kTable; }

}  // namespace bw
