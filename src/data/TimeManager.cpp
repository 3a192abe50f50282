#include "data/TimeManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "data/GameBaseModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Prefs.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

double TotalSeconds(int64_t ticks) { return static_cast<double>(ticks) / LocalDateTime::kTicksPerSecond; }

int64_t NowTicks() { return WallClock::LocalNow().Ticks(); }

double RealNow() { return Engine::Current().time().RealTime(); }

// A clock moment decades ahead (a device clock once set far forward) leaves more
// seconds than the countdown can hold; it shows the largest instead of wrapping.
int WholeSecondsUp(float seconds) {
    constexpr float kLargest = static_cast<float>(std::numeric_limits<int>::max());
    return seconds >= kLargest ? std::numeric_limits<int>::max() : static_cast<int>(std::ceil(seconds));
}

bool IsClockMoment(int64_t ticks) { return ticks >= 0 && LocalDateTime::FromTicks(ticks).IsValid(); }

}  // namespace

void TimeManager::Update() {
    GameBaseModel* model = GameBaseModel::Instance().Get();
    if (!model) return;
    if (model->Strength() < model->StrengthMax) GetStr();
}

int64_t TimeManager::StaminaClockTicks(int64_t nowTicks) {
    GameBaseModel& model = *GameBaseModel::Instance();
    if (!Prefs::HasKey("GetStrTime")) {
        // A missing clock reads as "now" on every frame, so no point would ever
        // come back; start it here instead.
        Debug::Log("体力计时从现在开始");
        model.SetGetStrengthTime(std::to_string(nowTicks));
        return nowTicks;
    }
    std::string text = model.GetStrengthTime();
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    if (!text.empty() && ec == std::errc() && ptr == end && IsClockMoment(ticks)) return ticks;
    // An unreadable clock would stop recovery for good; count from now instead.
    Debug::LogError("\"GetStrTime\" holds \"" + text +
                    "\", which is not a tick count; the stamina clock restarts now");
    model.SetGetStrengthTime(std::to_string(nowTicks));
    return nowTicks;
}

void TimeManager::GetStr() {
    GameBaseModel& model = *GameBaseModel::Instance();
    if (model.StrengthRecoverSecond <= 0) return;
    int64_t now = NowTicks();
    int64_t clock = StaminaClockTicks(now);
    lastStaminaTime = LocalDateTime::FromTicks(clock);
    timeSpan = now - clock;
    double seconds = TotalSeconds(timeSpan);
    float remaining = static_cast<float>(model.StrengthRecoverSecond) - static_cast<float>(seconds);
    if (remaining > 0) {
        model.SetCountdown(WholeSecondsUp(remaining));
        return;
    }
    int points = static_cast<int>(static_cast<int64_t>(seconds) / model.StrengthRecoverSecond);
    // The points and the clock that granted them are saved together, so a crash can
    // neither grant the same period twice nor lose it.
    Prefs::Together([&] {
        model.AddStrByTime(points);
        model.SetGetStrengthTime(std::to_string(now));
    });
    Prefs::Flush();
    Debug::Log("加体力了");
}

void TimeManager::Init() {
    GameBaseModel& model = *GameBaseModel::Instance();
    LocalDateTime now = WallClock::LocalNow();
    LocalDateTime today = now.Date();
    // A day-start marker after today means the clock was set back: that is no new
    // day (it would pay the daily reward again); the marker's day has to pass first.
    if (model.RestartTime().Date() > today) {
        Debug::Log("时钟回拨了，不算跨天");
        return;
    }
    if (model.RestartTime().Date() != today) {
        Debug::Log("跨天了");
        model.SetRestartTime(now);
        model.SetIsRestartTime(true);
        return;
    }
    LocalDateTime endOfDay = LocalDateTime::FromTicks(today.Ticks() + LocalDateTime::kTicksPerDay -
                                                      LocalDateTime::kTicksPerSecond);
    Debug::Log("今天结束: " + endOfDay.ToIsoString());
    timeSpan = endOfDay.Ticks() - model.RestartTime().Ticks();
    Debug::Log("距离今天结束: " + std::to_string(TotalSeconds(timeSpan)) + " 秒");
    _resetSecondTotal = timeSpan / LocalDateTime::kTicksPerSecond;
    Debug::Log("跨天检查等待秒数: " + std::to_string(_resetSecondTotal));
    StartCoroutine(AcrossDayCheck(), "AcrossDayCheck");
}

Coroutine TimeManager::AcrossDayCheck() {
    // Real time, which runs on while the game is paused. The wall clock is
    // watched too, so a clock moved past the moment ends the wait as well.
    for (double wait : {static_cast<double>(_resetSecondTotal), 2.0}) {
        double realEnd = RealNow() + wait;
        int64_t wallEnd = NowTicks() + static_cast<int64_t>(wait * LocalDateTime::kTicksPerSecond);
        co_await Wait::Until([realEnd, wallEnd] { return RealNow() >= realEnd || NowTicks() >= wallEnd; });
    }
    Debug::Log("跨天了");
    GameBaseModel& model = *GameBaseModel::Instance();
    model.SetRestartTime(WallClock::LocalNow());
    model.SetIsRestartTime(true);
}

void TimeManager::Inspect(FieldList& out) const {
    out.Field("timeSpanSeconds", TotalSeconds(timeSpan));
    out.Field("lastStaminaTime", lastStaminaTime.ToIsoString());
    out.Field("resetSecondTotal", _resetSecondTotal);
}

}  // namespace bw
