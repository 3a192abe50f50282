/*
 * Converts between calendar fields and a count of 100 ns ticks, and supplies two clocks that
 * report local time in those ticks. Both directions pass through a day number: Ticks turns the
 * fields into days, then seconds, then ticks, and FromTicks takes them apart in reverse.
 * SystemClock fills the fields from the computer's time, while SimulatedClock keeps a base tick
 * count with the real time it was set at and works out the present from the two.
 */
#include "platform/engine/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace bw {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last.
    y -= m <= 2;
    // Integer division truncates toward zero; the shift makes it round down, so y = -1 gives era
    // -1 and year 399 of it.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The terms cancel the leap days before dividing: the last day of an era, 146096, gives 145999
    // / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// Shifts the day number so that 0001-01-01 is day 0, where the ticks start.
constexpr int64_t kDaysFrom0001To1970 = 719162;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

int64_t LocalDateTime::Ticks() const {
    int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysFrom0001To1970;
    int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

LocalDateTime LocalDateTime::FromTicks(int64_t ticks) {
    // Ticks before the first day are held at 0001-01-01 00:00.
    if (ticks < 0) ticks = 0;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    LocalDateTime t;
    CivilFromDays(days - kDaysFrom0001To1970, t.year, t.month, t.day);
    // Anything below a millisecond is dropped here, so a round trip through Ticks can lose up to
    // 9999 ticks.
    int64_t ms = rest / kTicksPerMillisecond;
    t.millisecond = static_cast<int>(ms % 1000);
    int64_t s = ms / 1000;
    t.second = static_cast<int>(s % 60);
    t.minute = static_cast<int>(s / 60 % 60);
    t.hour = static_cast<int>(s / 3600);
    return t;
}

int LocalDateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

bool LocalDateTime::IsValid() const {
    // The month is checked before DaysInMonth runs, because that indexes its table with month - 1.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

std::string LocalDateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
    LocalDateTime t;
    char tail = 0;
    std::string s(text);
    // The skipped separator is not counted, so a bare date yields 3 and a full date-time 6. A
    // character after the seconds lands in tail, makes it 7 and is refused.
    int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%*[ T]%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                        &t.minute, &t.second, &tail);
    if (n == 3) {
        t.hour = t.minute = t.second = 0;
    } else if (n != 6) {
        return std::nullopt;
    }
    // Text can fit the pattern and still name no real day, such as 2026-02-30.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

LocalDateTime WallClock::LocalNow() { return Engine::Current().clock().Now(); }

int64_t SystemClock::NowTicks() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    LocalDateTime t{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    local.tm_sec,
                    static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000)};
    return t.Ticks();
}

SimulatedClock::SimulatedClock(int64_t startTicks, const Time& time)
    : _baseTicks(startTicks), _baseRealTime(time.RealTime()), _time(time) {}

namespace {
// `base` moved by `seconds`, held inside years 1 to 9999; the step is checked against the
// room left before it is added, so no step can overflow the ticks.
int64_t MovedTicks(int64_t base, double seconds) {
    double step = seconds * LocalDateTime::kTicksPerSecond;
    if (!(step == step)) return base;  // NaN
    // An infinite step leaves through one of these two returns, so the cast below never meets one.
    if (step >= static_cast<double>(LocalDateTime::kMaxTicks - base)) return LocalDateTime::kMaxTicks;
    if (step <= -static_cast<double>(base)) return 0;
    return std::clamp<int64_t>(base + static_cast<int64_t>(step), 0, LocalDateTime::kMaxTicks);
}
}  // namespace

// Nothing is stored on reading: with the base set at real time 10 s, a call at 12.5 s adds
// 25,000,000 ticks.
int64_t SimulatedClock::NowTicks() const { return MovedTicks(_baseTicks, _time.RealTime() - _baseRealTime); }

void SimulatedClock::Set(int64_t ticks) {
    _baseTicks = std::clamp<int64_t>(ticks, 0, LocalDateTime::kMaxTicks);
    // Restarts the count of elapsed seconds; otherwise the time before Set would be added to the
    // new base.
    _baseRealTime = _time.RealTime();
}

// Moves the base only. _baseRealTime stays, so real seconds already elapsed still count on top.
void SimulatedClock::Advance(double seconds) { _baseTicks = MovedTicks(_baseTicks, seconds); }

}  // namespace bw
