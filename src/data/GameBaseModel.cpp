/*
 * Maps each profile value to one preference key and tells listeners when coins, stamina, layer
 * progress or the countdown are written. Most setters go through StoreAndFlush; the three layer
 * values also pass through a cache, so they must be changed through their setters or a stale
 * number is returned. SetStrength ties the stamina value to its recovery clock, and AddStrByTime
 * and SetCurrentLayerNum build on the simpler accessors. Awake registers the single instance that
 * Instance() hands out.
 */
#include "data/GameBaseModel.h"

#include <string>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {
// The clock moment recovery runs from: 4 is one below the default maximum and
// stays 4 even when a scene raises StrengthMax.
constexpr int kClockStartStrength = 4;

// Only a value above 0 counts as cached; a stored 0 or negative number is fetched again on each
// call.
int CachedLayerValue(int& cache, const char* key) {
    if (cache > 0) return cache;
    cache = Prefs::GetInt(key);
    return cache;
}

void StoreAndFlush(const char* key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Flush();
}

// The cache is set together with the store, so the next read through CachedLayerValue agrees with
// what was written.
void StoreAndFlush(int& cache, const char* key, int value) {
    cache = value;
    StoreAndFlush(key, value);
}

std::string NowTicksText() { return std::to_string(WallClock::LocalNow().Ticks()); }
}  // namespace

void GameBaseModel::Awake() {
    GameBaseModel* registered = _instance.Get();
    // Finding itself already registered is fine; only a different live instance makes this one
    // step down, before it can replace the first.
    if (registered && registered != this) {
        Debug::LogWarning("a second GameBaseModel on \"" + gameObject().Path() + "\" removes itself");
        Destroy(gameObject());
        return;
    }
    // No code loads another scene, so staying registered is all "persisting" takes.
    _instance = this;
}

int GameBaseModel::Cion() const { return Prefs::GetInt(kCoinKey); }

void GameBaseModel::SetCion(int value) {
    // Stored before the event, so a listener that calls Cion() already gets the new amount.
    StoreAndFlush(kCoinKey, value);
    CoinEvent.Invoke();
}

int GameBaseModel::ItemDestroyNum() const { return Prefs::GetInt(kItemDestroyKey); }
void GameBaseModel::SetItemDestroyNum(int value) { StoreAndFlush(kItemDestroyKey, value); }
int GameBaseModel::ItemChangeNum() const { return Prefs::GetInt(kItemChangeKey); }
void GameBaseModel::SetItemChangeNum(int value) { StoreAndFlush(kItemChangeKey, value); }

int GameBaseModel::Strength() const { return Prefs::GetInt(kStrengthKey); }

void GameBaseModel::SetStrength(int value) {
    // Raised before the store, so a listener must use the value it is handed: Strength() still
    // returns the old one here.
    ChangeStrEvent.Invoke(value);
    // The value and the clock it starts are one save: a crash between two flushes would
    // otherwise restart the clock or grant the same period again.
    Prefs::Together([&] {
        Prefs::SetInt(kStrengthKey, value);
        // Spending from 5 to 4 starts the clock, and 4 to 3 leaves it running, so time already
        // waited is kept. Regaining from 3 to 4 sets it to now again.
        if (value == kClockStartStrength) SetGetStrengthTime(NowTicksText());
    });
    Debug::Log(std::to_string(value) + "体力值");
    // This one flush, after the grouped writes, also saves the clock, because SetGetStrengthTime
    // does not flush by itself.
    Prefs::Flush();
}

int GameBaseModel::CurrentLayerNum() const { return CachedLayerValue(_currentLayerNum, kCurrentLayerKey); }
void GameBaseModel::WriteCurrentLayerNum(int value) {
    StoreAndFlush(_currentLayerNum, kCurrentLayerKey, value);
}
int GameBaseModel::MaxLayerNum() const { return CachedLayerValue(_maxLayerNum, kMaxLayerKey); }
void GameBaseModel::SetMaxLayerNum(int value) { StoreAndFlush(_maxLayerNum, kMaxLayerKey, value); }
int GameBaseModel::CurrentMaxLayerNum() const {
    return CachedLayerValue(_currentMaxLayerNum, kCurrentMaxLayerKey);
}
void GameBaseModel::SetCurrentMaxLayerNum(int value) {
    StoreAndFlush(_currentMaxLayerNum, kCurrentMaxLayerKey, value);
}

// With MaxLayerNum 10 and CurrentMaxLayerNum 3, num 4 raises the unlocked layer to 4; num 7 also
// gives 4, since the step is one. With num 11 the first branch is taken and that step is skipped.
void GameBaseModel::SetCurrentLayerNum(int num) {
    Debug::Log("传进来的值" + std::to_string(num));
    Debug::Log(std::to_string(MaxLayerNum()));
    if (num > MaxLayerNum()) {
        Debug::Log("通关了");
    } else if (CurrentMaxLayerNum() < num) {
        SetCurrentMaxLayerNum(CurrentMaxLayerNum() + 1);
        Debug::Log("当前最高解锁关卡" + std::to_string(CurrentMaxLayerNum()));
    }
    // Keeps the unlocked layer from lying below the current one: current 5 with unlocked 4 becomes
    // 5. This runs whichever branch was taken above.
    if (CurrentMaxLayerNum() < CurrentLayerNum()) {
        SetCurrentMaxLayerNum(CurrentLayerNum());
        Debug::Log("当前最大关卡" + std::to_string(CurrentMaxLayerNum()));
    }
    // Carries the current layer, which this method does not change; num is not passed on.
    ChangeCurLvEvent.Invoke(CurrentLayerNum());
}

void GameBaseModel::AddStrByTime(int num) {
    int strength = Strength();
    // With a maximum of 5, 3 plus 1 stores 4, while 3 plus 4 stores 5. A value already above the
    // maximum is pulled down to it, even when num is 0.
    SetStrength(strength + num <= StrengthMax ? strength + num : StrengthMax);
    // Listeners hear a grant twice, the second time with the stored value.
    ChangeStrEvent.Invoke(Strength());
}

LocalDateTime GameBaseModel::RestartTime() {
    std::string text = Prefs::GetString(kRestartTimeKey);
    // Nothing is stored in this case, so until SetRestartTime is called each read returns a later
    // moment.
    if (text.empty()) return WallClock::LocalNow();
    if (auto parsed = LocalDateTime::ParseIso(text); parsed && parsed->IsValid()) return *parsed;
    // An unreadable marker would stop every start; start the day over from now.
    LocalDateTime now = WallClock::LocalNow();
    Debug::LogError("\"RestartTime\" holds \"" + text + "\", which is not a date and time; it is reset to " +
                    FormatRestartTime(now));
    // Storing the replacement means the next read parses normally and the error is not logged on
    // every call.
    SetRestartTime(now);
    return now;
}

void GameBaseModel::SetRestartTime(const LocalDateTime& value) {
    Prefs::SetString(kRestartTimeKey, FormatRestartTime(value));
    Prefs::Flush();
}

bool GameBaseModel::IsRestartTime() const { return Prefs::GetInt(kIsRestartTimeKey) == 1; }
void GameBaseModel::SetIsRestartTime(bool value) { StoreAndFlush(kIsRestartTimeKey, value ? 1 : 0); }

std::string GameBaseModel::GetStrengthTime() const {
    // The fallback is computed but not stored, so a missing clock keeps reading as the present and
    // no time appears to have passed.
    return Prefs::HasKey(kStrengthTimeKey) ? Prefs::GetString(kStrengthTimeKey) : NowTicksText();
}

void GameBaseModel::SetGetStrengthTime(const std::string& value) {
    Prefs::SetString(kStrengthTimeKey, value);
}

int GameBaseModel::Countdown() const { return Prefs::GetInt(kCountdownKey); }

void GameBaseModel::SetCountdown(int value) {
    Prefs::SetInt(kCountdownKey, value);
    CountDownEvent.Invoke();
}

std::string GameBaseModel::FormatRestartTime(const LocalDateTime& value) {
    LocalDateTime toTheSecond = value;
    // The stored form is exact to the second, so a moment read back can be up to 999 ms earlier
    // than the one written.
    toTheSecond.millisecond = 0;
    return toTheSecond.ToIsoString();
}

// Reads the store directly rather than through the accessors, so inspecting neither fills the
// layer caches nor resets an unreadable RestartTime.
void GameBaseModel::Inspect(FieldList& out) const {
    out.Field("PlayerCoin", Prefs::GetInt(kCoinKey));
    out.Field("Strength", Prefs::GetInt(kStrengthKey));
    out.Field("ItemDestroyNum", Prefs::GetInt(kItemDestroyKey));
    out.Field("ItemChangeNum", Prefs::GetInt(kItemChangeKey));
    out.Field("CurrentLayerNum", Prefs::GetInt(kCurrentLayerKey));
    out.Field("MaxLayerNum", Prefs::GetInt(kMaxLayerKey));
    out.Field("CurrentMaxLayerNum", Prefs::GetInt(kCurrentMaxLayerKey));
    out.Field("RestartTime", Prefs::GetString(kRestartTimeKey));
    out.Field("IsRestartTime", Prefs::GetInt(kIsRestartTimeKey));
    out.Field("GetStrTime", Prefs::GetString(kStrengthTimeKey));
    out.Field("Countdown", Prefs::GetInt(kCountdownKey));
    out.Field("StrengthMax", StrengthMax);
    out.Field("StrengthRecoverSecond", StrengthRecoverSecond);
    out.Field("voice", voice);
    out.Field("sound", sound);
    out.Field("registered", _instance.Get() == this);
}

}  // namespace bw
