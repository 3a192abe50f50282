#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WallClock.h"

namespace bw {

// Answers "how many coins, stamina points, items and unlocked layers does the
// player have?": the profile, kept in the preferences store. Reads go to the
// store every time (the three layer values are cached once above 0); writes
// store exactly the value given (no clamping) and most flush at once.
// A component of the start-up scene; reach it through GameBaseModel::Instance().
// Listeners run synchronously inside the write that raises the event.
class GameBaseModel : public Component {
public:
    // The registered profile; dereferencing it when there is none throws
    // NullReference, which ends only the calling callback.
    static Ref<GameBaseModel> Instance() { return _instance; }

    void Awake() override;
    void Inspect(FieldList& out) const override;

    // "PlayerCoin". Write: flushes, then raises CoinEvent.
    int Cion() const;
    void SetCion(int value);
    // "ItemDestroyNum" / "ItemChangeNum". Write: flushes.
    int ItemDestroyNum() const;
    void SetItemDestroyNum(int value);
    int ItemChangeNum() const;
    void SetItemChangeNum(int value);
    // "Strength". Write: raises ChangeStrEvent(value), stores, flushes; a value
    // of exactly 4 also starts the recovery clock (GetStrengthTime = now).
    int Strength() const;
    void SetStrength(int value);
    // "CurrentLayerNum", "MaxLayerNum", "CurrentMaxLayerNum": cached when above 0.
    // Writes store and flush. (The property write of CurrentLayerNum is named
    // WriteCurrentLayerNum because SetCurrentLayerNum records a won layer.)
    int CurrentLayerNum() const;
    void WriteCurrentLayerNum(int value);
    int MaxLayerNum() const;
    void SetMaxLayerNum(int value);
    int CurrentMaxLayerNum() const;
    void SetCurrentMaxLayerNum(int value);

    // Records a won layer: `num` = the won layer + 1. Unlocks at most one layer,
    // then raises ChangeCurLvEvent(CurrentLayerNum).
    void SetCurrentLayerNum(int num);
    // Adds regained stamina points, capped at StrengthMax.
    void AddStrByTime(int num);

    // Time members. "RestartTime": the moment the game first saw today; an empty
    // or unreadable text reads as now. Write: stores the text and flushes.
    LocalDateTime RestartTime();
    void SetRestartTime(const LocalDateTime& value);
    // "IsRestartTime": a new day began and the daily reward waits. Write flushes.
    bool IsRestartTime() const;
    void SetIsRestartTime(bool value);
    // "GetStrTime": the stamina clock, decimal ticks of 100 ns; now when missing.
    // Write: stores without flushing.
    std::string GetStrengthTime() const;
    void SetGetStrengthTime(const std::string& value);
    // "Countdown": whole seconds to the next stamina point. Write: stores
    // without flushing, then raises CountDownEvent.
    int Countdown() const;
    void SetCountdown(int value);

    // The form in which RestartTime is stored ("2026-12-23 19:05:00").
    static std::string FormatRestartTime(const LocalDateTime& value);

    // The preference keys of the profile.
    static constexpr const char* kCoinKey = "PlayerCoin";
    static constexpr const char* kStrengthKey = "Strength";
    static constexpr const char* kItemDestroyKey = "ItemDestroyNum";
    static constexpr const char* kItemChangeKey = "ItemChangeNum";
    static constexpr const char* kCurrentLayerKey = "CurrentLayerNum";
    static constexpr const char* kMaxLayerKey = "MaxLayerNum";
    static constexpr const char* kCurrentMaxLayerKey = "CurrentMaxLayerNum";
    static constexpr const char* kRestartTimeKey = "RestartTime";
    static constexpr const char* kIsRestartTimeKey = "IsRestartTime";
    static constexpr const char* kStrengthTimeKey = "GetStrTime";
    static constexpr const char* kCountdownKey = "Countdown";

    // Raised after every coin write.
    EventVoid CoinEvent;
    // Background music / sound effects switched on; not persisted.
    bool voice = true;
    bool sound = true;
    // Stamina settings, which the start-up scene may override.
    int StrengthMax = 5;
    int StrengthRecoverSecond = 300;

    // Class-wide events.
    static inline EventInt ChangeStrEvent;    // stamina written (value)
    static inline EventInt ChangeCurLvEvent;  // layer progress evaluated (CurrentLayerNum)
    static inline EventVoid CountDownEvent;   // Countdown written

private:
    static inline Ref<GameBaseModel> _instance;

    // The three layer values, read once they are above 0.
    mutable int _currentLayerNum = 0;
    mutable int _maxLayerNum = 0;
    mutable int _currentMaxLayerNum = 0;
};

}  // namespace bw
