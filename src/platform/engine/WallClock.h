#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// A local calendar date-time with millisecond precision.
struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last moment the calendar here can name.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Ticks of 100 ns since 0001-01-01 00:00:00.
    int64_t Ticks() const;
    static LocalDateTime FromTicks(int64_t ticks);
    // The same day at midnight.
    LocalDateTime Date() const { return {year, month, day}; }
    int DayOfYear() const;
    // "2026-12-23 19:05:00"
    std::string ToIsoString() const;
    static std::optional<LocalDateTime> ParseIso(std::string_view text);
    bool IsValid() const;
    auto operator<=>(const LocalDateTime&) const = default;
};

// The local wall clock. Game code asks the current engine's clock; tests and the
// driver can set it.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t NowTicks() const = 0;
    LocalDateTime Now() const { return LocalDateTime::FromTicks(NowTicks()); }
    LocalDateTime Today() const { return Now().Date(); }

    // Static facade over the current engine's clock.
    static LocalDateTime LocalNow();
};

// The computer's local time.
class SystemClock final : public WallClock {
public:
    int64_t NowTicks() const override;
};

// A clock that moves with the engine's real time from a settable base: headless
// runs get a deterministic wall clock that still advances with the frames.
class SimulatedClock final : public WallClock {
public:
    // `realTime` reports the engine's seconds since start-up.
    SimulatedClock(int64_t startTicks, const class Time& time);
    int64_t NowTicks() const override;
    // Both keep the clock inside years 1 to 9999: a value beyond is held at the edge.
    void Set(int64_t ticks);
    void Advance(double seconds);

private:
    int64_t _baseTicks;
    double _baseRealTime;
    const class Time& _time;
};

}  // namespace bw
