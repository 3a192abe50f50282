/*
 * Drives stamina recovery and the change of day through a real launch, using the preferences store
 * as both the input and the result. A stamina test writes "Strength" and "GetStrTime", moves the
 * simulated clock and runs frames, because the recovery step does its work inside a frame. A day
 * test sets the calendar clock, launches or relaunches, and reads "RestartTime" and
 * "IsRestartTime". Moving the clock alone changes nothing that a test can read, so frames, seconds
 * or a relaunch come before the checks.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <string>

#include "StartupFixture.h"
#include "data/GameBaseModel.h"
#include "data/TimeManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "platform/store/PrefsStore.h"

namespace bw::test {
namespace {

constexpr int64_t kSecond = LocalDateTime::kTicksPerSecond;

class StaminaTest : public StartupTest {
protected:
    // The model is fetched only after Launch(). Tests that relaunch read the preferences
    // afterwards and leave this pointer alone.
    StaminaTest() {
        Launch();
        model = GameBaseModel::Instance().Get();
    }
    // Stamina `points` with the recovery clock started `secondsAgo` seconds ago.
    void SetStamina(int points, double secondsAgo) {
        // Writes the stored state directly instead of going through SetStrength, so a test can
        // start from states such as 9 points or a clock that lies ahead. A negative `secondsAgo`
        // gives a future moment: -100 stores now plus 100 s.
        Prefs::SetInt("Strength", points);
        Prefs::SetString("GetStrTime",
                         std::to_string(Now().Ticks() - static_cast<int64_t>(secondsAgo * kSecond)));
    }
    int Strength() { return Prefs::GetInt("Strength"); }

    GameBaseModel* model = nullptr;
};

TEST_F(StaminaTest, SpentPointComesBackAfter300Seconds) {
    model->SetStrength(4);  // spending one from a full bar starts the clock
    int64_t clock = std::stoll(Prefs::GetString("GetStrTime"));
    // 299.4 s into the period 0.6 s are left, which must read as 1 and not yet grant the point.
    engine().simulatedClock()->Set(clock + static_cast<int64_t>(299.4 * kSecond));
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("Countdown"), 1);
    EXPECT_EQ(Strength(), 4);

    LogCapture log;
    engine().simulatedClock()->Set(clock + 300 * kSecond);
    Frames(1);
    EXPECT_EQ(Strength(), 5);
    EXPECT_TRUE(log.Contains("加体力了"));
    // 77 is a marker: a countdown write in any of the three frames would replace it.
    Prefs::SetInt("Countdown", 77);
    AdvanceClock(100);
    Frames(3);
    EXPECT_EQ(Prefs::GetInt("Countdown"), 77) << "a full bar stops the countdown writes";
}

TEST_F(StaminaTest, CountdownFollowsTheDrivenClock) {
    SetStamina(3, 0);
    // The advances add up. After 10.5 s 289.5 s are left and read as 290, after 11.1 s 288.9 read
    // as 289, and after 211.1 s 88.9 read as 89.
    for (auto [advance, expected] : {std::pair{10.0, 290}, {0.5, 290}, {0.6, 289}, {200.0, 89}}) {
        AdvanceClock(advance);
        Frames(1);
        EXPECT_EQ(Prefs::GetInt("Countdown"), expected) << "after +" << advance;
    }
}

// The whole time since the clock moment counts at the next launch.
TEST_F(StaminaTest, OfflineCatchUpGrantsWholePeriodsCappedAtTheMaximum) {
    struct Case {
        int points;
        double away;
        int expected;
    };
    // 1000 s hold three whole periods, so 2 becomes 5; 650 s hold two, so 1 becomes 3; 7200 s hold
    // 24, but the grant stops at 5. A stock of 9 is already above the maximum and must not be cut
    // down to it, and 299 s grant nothing.
    for (const Case& c :
         {Case{2, 1000, 5}, Case{1, 650, 3}, Case{3, 7200, 5}, Case{9, 7200, 9}, Case{4, 299, 4}}) {
        SCOPED_TRACE(c.away);
        SetStamina(c.points, c.away);
        Relaunch();
        Frames(1);
        EXPECT_EQ(Strength(), c.expected);
    }
}

TEST_F(StaminaTest, TheClockRestartsAtTheGrantSoTheRemainderIsDropped) {
    // Two periods fit into 650 s and 50 s are left over. The clock is set to now, not to 50 s ago,
    // so the next point takes the full 300 s instead of 250.
    SetStamina(1, 650);
    Frames(1);
    ASSERT_EQ(Strength(), 3);
    EXPECT_EQ(Prefs::GetString("GetStrTime"), std::to_string(Now().Ticks()));
    AdvanceClock(299);
    Frames(1);
    EXPECT_EQ(Strength(), 3);
    AdvanceClock(1);
    Frames(1);
    EXPECT_EQ(Strength(), 4);
}

TEST_F(StaminaTest, EachGrantRaisesTheStaminaEventTwice) {
    // Two periods are due, so 2 becomes 4. Both events carry the final value, not 3 and then 4.
    SetStamina(2, 600);
    std::vector<int> seen;
    Subscription sub = GameBaseModel::ChangeStrEvent.Subscribe([&](int v) { seen.push_back(v); });
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{4, 4}));
}

TEST_F(StaminaTest, AClockInTheFutureWaitsAFullPeriodFromIt) {
    // The 100 s until the stored moment are added to the 300 s period.
    SetStamina(2, -100);
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("Countdown"), 400);
    EXPECT_EQ(Strength(), 2);
    // A device clock once set a century ahead: more seconds than a countdown can hold.
    SetStamina(2, -100.0 * 365 * 24 * 3600);
    Frames(1);
    // A hundred years are 3,153,600,000 s, more than an int holds, so the countdown stays at the
    // largest int instead of wrapping to a negative number.
    EXPECT_EQ(Prefs::GetInt("Countdown"), std::numeric_limits<int>::max());
    EXPECT_EQ(Strength(), 2);
}

TEST_F(StaminaTest, AnUnreadableClockRestartsFromNowInsteadOfStoppingRecovery) {
    // "12:30" starts with digits, so reading just a leading number would wrongly accept it. The
    // fourth value fits into 64 bits and is still refused; the last does not fit at all.
    for (const char* stored : {"12:30", "", "-5", "9000000000000000000", "99999999999999999999"}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("Strength", 2);
        Prefs::SetString("GetStrTime", stored);
        LogCapture log;
        Frames(1);
        EXPECT_TRUE(log.Contains("\"GetStrTime\" holds \"" + std::string(stored) + "\""));
        EXPECT_EQ(Prefs::GetInt("Countdown"), 300);
        // A full period after the restart must bring a point, or the bad value would have blocked
        // recovery for good.
        AdvanceClock(300);
        Frames(1);
        EXPECT_EQ(Strength(), 3);
    }
}

TEST_F(StaminaTest, AMissingClockStartsAtTheFirstStepSoRecoveryGoesOn) {
    Prefs::SetInt("Strength", 2);
    Prefs::DeleteKey("GetStrTime");
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("Countdown"), 300);
    // The frame has to store a new clock; without one the 300 s below would have no start to count
    // from.
    EXPECT_TRUE(Prefs::HasKey("GetStrTime"));
    AdvanceClock(300);
    Frames(1);
    EXPECT_EQ(Strength(), 3);
}

// What a kill -9 right now would leave: the committed value of a key, read through
// a second connection.
std::string OnDisk(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // Numbers and strings sit in separate columns. Taking whichever is set lets one helper return
    // both as text.
    sqlite3_prepare_v2(db, "SELECT coalesce(ivalue, svalue) FROM prefs WHERE key = ?1", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    std::string value = "(missing)";
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The column text belongs to the statement, so it is copied into `value` before this call
    // frees it.
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return value;
}

TEST_F(StaminaTest, StaminaAndItsClockReachTheDiskTogether) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a period granted", [this] { SetStamina(2, 650), Frames(1); }},
        {"a point spent from a full bar", [this] { model->SetStrength(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStamina(5, 0);
        // Commits the starting state. The test does not flush again, so what is found on disk
        // later was committed by the game itself.
        ASSERT_TRUE(Prefs::Flush());
        // Moves the clock so that the new "GetStrTime" differs from the committed one; otherwise a
        // stale value on disk would compare equal.
        AdvanceClock(10);
        c.act();
        const auto& file = engine().prefs()->File();
        EXPECT_EQ(OnDisk(file, "Strength"), std::to_string(Strength()));
        EXPECT_EQ(OnDisk(file, "GetStrTime"), Prefs::GetString("GetStrTime"));
    }
}

class DayTest : public StartupTest {};

TEST_F(DayTest, AFirstLaunchOfADayRaisesTheDailyFlag) {
    Launch();
    // Lowered first, so that a 1 found later can only come from the relaunch.
    Prefs::SetInt("IsRestartTime", 0);
    SetClock("2026-05-11 07:30:00");
    LogCapture log;
    Relaunch();
    EXPECT_TRUE(log.Contains("跨天了"));
    EXPECT_EQ(Prefs::GetString("RestartTime"), "2026-05-11 07:30:00");
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 1);
}

TEST_F(DayTest, ASameDayLaunchWaitsForTheEndOfTheDayInRealTime) {
    SetClock("2026-05-10 23:59:50");
    Launch();  // the day is first seen at 23:59:50
    Prefs::SetInt("IsRestartTime", 0);
    SetClock("2026-05-10 23:59:58");
    Relaunch();  // waits 9 s (to 23:59:59) plus 2 s, measured from 23:59:50
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 0);
    // The wait is 11 s in all: 10.5 s are still too short, and the further second, run with the
    // time scale at 0, takes it past the end.
    Seconds(10.5f);
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 0);
    Time::SetTimeScale(0);  // real time runs on while the game is paused
    Seconds(1.0f);
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 1);
    EXPECT_EQ(Prefs::GetString("RestartTime").substr(0, 10), "2026-05-11");
}

TEST_F(DayTest, MovingTheClockPastTheEndOfTheDayRollsOver) {
    SetClock("2026-05-10 08:00:00");
    Launch();
    Prefs::SetInt("IsRestartTime", 0);
    SetClock("2026-05-11 00:00:30");
    Frames(1);  // the wait for the end of the day is over; 2 s more follow
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 0);
    Seconds(2.1f);
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 1);
    // Compared to the minute only, since the rollover comes some seconds after 00:00:30.
    EXPECT_EQ(Prefs::GetString("RestartTime").substr(0, 16), "2026-05-11 00:00");
}

TEST_F(DayTest, AnUnreadableDayMarkerDoesNotStopTheStartUp) {
    Launch();
    Prefs::SetString("RestartTime", "not a date");
    Prefs::SetInt("IsRestartTime", 0);
    Relaunch();
    // The unreadable marker is replaced by the launch time while the flag stays 0, so a damaged
    // value does not count as a new day.
    EXPECT_EQ(Prefs::GetString("RestartTime"), "2026-05-10 08:00:00");
    EXPECT_EQ(Prefs::GetInt("IsRestartTime"), 0) << "treated as today";
    EXPECT_TRUE(world().FindObjectOfType<TimeManager>() != nullptr);
}

}  // namespace
}  // namespace bw::test
