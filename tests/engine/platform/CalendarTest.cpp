/*
 * These tests check how moments in milliseconds since 1970 become calendar fields, and how a fixed
 * clock behaves. The first runs a table of moments and offsets through the conversion, and the
 * others set the clock and let engine frames move it. A fixed clock is global state, so the
 * fixture resets the engine before and after each test.
 */
#include "engine/platform/Calendar.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/time/Engine.h"

namespace {

using engine::Calendar;
using engine::DateTime;

struct Reading {
    // The moment is counted in UTC. The offset shifts only the fields read from it.
    std::int64_t milliseconds;
    int offsetMinutes;
    int year, month, day, hour, minute, second, millisecond;
    // Days of the year start at 1. Days of the week start at 0 for Sunday, so 1 January 1970, a
    // Thursday, is 4.
    int dayOfYear, dayOfWeek;
};

TEST(Calendar, ReadsDaysAcrossLeapYears) {
    // The row for -1 makes sure that moments before 1970 round down: it is the last millisecond of
    // 1969, not a negative time in 1970. The rows around the end of February show the leap day
    // pushing 1 March from day 60 in 2023 to day 61 in 2024, and 2000 counts as a leap year though
    // it divides by 100.
    const std::vector<Reading> cases = {
        {0, 0, 1970, 1, 1, 0, 0, 0, 0, 1, 4},
        {-1, 0, 1969, 12, 31, 23, 59, 59, 999, 365, 3},
        {1709208000000, 0, 2024, 2, 29, 12, 0, 0, 0, 60, 4},
        {1709251200000, 0, 2024, 3, 1, 0, 0, 0, 0, 61, 5},
        {1735687800000, 0, 2024, 12, 31, 23, 30, 0, 0, 366, 2},
        {1677628800000, 0, 2023, 3, 1, 0, 0, 0, 0, 60, 3},
        {1703980800000, 0, 2023, 12, 31, 0, 0, 0, 0, 365, 0},
        {951804428009, 0, 2000, 2, 29, 6, 7, 8, 9, 60, 2},
        // An hour east of UTC the last half hour of 2024 is already the new year.
        {1735687800000, 60, 2025, 1, 1, 0, 30, 0, 0, 1, 3},
        // Five hours west, 1 March 2024 is still the leap day.
        {1709251200000, -300, 2024, 2, 29, 19, 0, 0, 0, 60, 4},
    };
    for (const Reading& expected : cases) {
        SCOPED_TRACE(std::to_string(expected.milliseconds) + " at " + std::to_string(expected.offsetMinutes));
        const DateTime date = Calendar::FromMilliseconds(expected.milliseconds, expected.offsetMinutes);
        EXPECT_EQ(date.year, expected.year);
        EXPECT_EQ(date.month, expected.month);
        EXPECT_EQ(date.day, expected.day);
        EXPECT_EQ(date.hour, expected.hour);
        EXPECT_EQ(date.minute, expected.minute);
        EXPECT_EQ(date.second, expected.second);
        EXPECT_EQ(date.millisecond, expected.millisecond);
        EXPECT_EQ(date.dayOfYear, expected.dayOfYear);
        EXPECT_EQ(date.dayOfWeek, expected.dayOfWeek);
        // The offset must not leak into the stored moment, which stays the UTC count that was
        // passed in.
        EXPECT_EQ(date.millisecondsSince1970, expected.milliseconds);
    }
}

class FixedClock : public testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(FixedClock, AdvancesWithEngineFrames) {
    // 23:59:59.500 on 31 December 2023 in a zone two hours east of UTC.
    const std::int64_t start = 1703980800000 - 2 * 3600000 + 86399500;
    // Ten frames run before the clock is fixed, and they must not count: the clock starts from the
    // moment it is set.
    engine::Engine::RunFrames(10);
    Calendar::SetFixedTime(start, 120);
    EXPECT_EQ(Calendar::MillisecondsSince1970(), start);
    EXPECT_EQ(Calendar::Now().dayOfYear, 365);
    EXPECT_DOUBLE_EQ(Calendar::SecondsSinceMidnight(), 86399.5);

    engine::Engine::RunFrames(60);
    // Sixty frames make one second, which takes the local time from 23:59:59.5 over midnight to
    // 00:00:00.5 on 1 January 2024.
    EXPECT_EQ(Calendar::MillisecondsSince1970(), start + 1000);
    const DateTime local = Calendar::Now();
    EXPECT_EQ(local.year, 2024);
    EXPECT_EQ(local.dayOfYear, 1);
    EXPECT_EQ(local.utcOffsetMinutes, 120);
    EXPECT_DOUBLE_EQ(Calendar::SecondsSinceMidnight(), 0.5);
    const DateTime utc = Calendar::UtcNow();
    // Two hours behind the local time, UTC is still at 22:00:00.5 on 31 December.
    EXPECT_EQ(utc.hour, 22);
    EXPECT_EQ(utc.utcOffsetMinutes, 0);
}

TEST_F(FixedClock, ResetReturnsToTheSystemClock) {
    Calendar::SetFixedTime(0, 0);
    engine::Engine::Reset();
    // Any day after the clock was fixed at 1970 shows the system clock is back.
    EXPECT_GT(Calendar::MillisecondsSince1970(), 1700000000000);
}

TEST_F(FixedClock, RejectsMomentsNoCalendarShows) {
    Calendar::SetFixedTime(1709208000000, 0);
    engine::LogCapture log;
    // This is the first millisecond of the year 10000, and the next call has an offset of a full
    // day. Both are refused with an error.
    Calendar::SetFixedTime(253402300800000, 0);
    Calendar::SetFixedTime(0, 24 * 60);
    EXPECT_EQ(log.Count("Calendar.SetFixedTime"), 2u);
    // A refused call leaves the clock that was fixed earlier in place.
    EXPECT_EQ(Calendar::MillisecondsSince1970(), 1709208000000);
    // A moment out of range is answered with a date in 1970 and a logged error.
    EXPECT_EQ(Calendar::FromMilliseconds(INT64_MAX, 0).year, 1970);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Calendar.FromMilliseconds"));
}

} // namespace
