/*
 * Gives the time of day from one of two sources: the system clock, or a fixed moment that moves on
 * with the engine's real time. Every reading gets its milliseconds from MillisecondsSince1970, and
 * FromMilliseconds splits them into calendar fields at a given offset. SetFixedTime and
 * UseSystemClock switch the source by replacing the shared state whole, and the Reset stage
 * returns to the system clock.
 */
#include "engine/platform/Calendar.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// 0001-01-01T00:00:00.000 and 9999-12-31T23:59:59.999 UTC.
constexpr std::int64_t earliestMilliseconds = -62135596800000;
constexpr std::int64_t latestMilliseconds = 253402300799999;
constexpr int largestOffsetMinutes = 18 * 60;

// The other fields count only while `fixed` is true. `realtimeWhenFixed` is the engine's real time
// at the moment of fixing, from which the elapsed time is measured.
struct CalendarState {
    bool fixed = false;
    std::int64_t fixedMilliseconds = 0;
    int fixedOffsetMinutes = 0;
    double realtimeWhenFixed = 0;
};

CalendarState& State() {
    static CalendarState state;
    return state;
}

SystemRegistration resetRegistration(Stage::Reset, 0, &Calendar::UseSystemClock);

std::int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Asks for the offset at the given moment, not at present, so daylight saving follows the date.
// The system gives seconds east of UTC: 19800 becomes 330 minutes. If the conversion fails, the
// reading falls back to UTC.
int SystemOffsetMinutes(std::int64_t millisecondsUtc) {
    std::time_t seconds = static_cast<std::time_t>(millisecondsUtc / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff / 60);
}

int CurrentOffsetMinutes(std::int64_t millisecondsUtc) {
    return State().fixed ? State().fixedOffsetMinutes : SystemOffsetMinutes(millisecondsUtc);
}

// Both limits are inclusive, and the first one broken is logged under the caller's name.
bool InRange(std::int64_t millisecondsUtc, int utcOffsetMinutes, std::string_view caller) {
    if (millisecondsUtc < earliestMilliseconds || millisecondsUtc > latestMilliseconds) {
        Debug::LogError(std::string(caller) + ": " + std::to_string(millisecondsUtc) +
                        " ms lies outside the years 1 to 9999");
        return false;
    }
    if (utcOffsetMinutes < -largestOffsetMinutes || utcOffsetMinutes > largestOffsetMinutes) {
        Debug::LogError(std::string(caller) + ": an offset of " + std::to_string(utcOffsetMinutes) +
                        " minutes from UTC is not a time zone");
        return false;
    }
    return true;
}

} // namespace

DateTime Calendar::FromMilliseconds(std::int64_t millisecondsSince1970, int utcOffsetMinutes) {
    using namespace std::chrono;
    if (!InRange(millisecondsSince1970, utcOffsetMinutes, "Calendar.FromMilliseconds")) {
        return DateTime();
    }
    // The offset is added first and the sum is split as if it were UTC, which yields the local
    // fields.
    const sys_time<milliseconds> moment{milliseconds{millisecondsSince1970 + std::int64_t{utcOffsetMinutes} * 60000}};
    // Rounds down, not towards zero, so moments before 1970 work: -1 ms at offset 0 falls on 31
    // December 1969 at 23:59:59.999.
    const sys_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss<milliseconds> clock{moment - date};
    DateTime result;
    result.year = static_cast<int>(ymd.year());
    result.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    result.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    result.hour = static_cast<int>(clock.hours().count());
    result.minute = static_cast<int>(clock.minutes().count());
    result.second = static_cast<int>(clock.seconds().count());
    result.millisecond = static_cast<int>(clock.subseconds().count());
    // Days since 1 January, plus one: 1 February is 31 days on and gives 32.
    result.dayOfYear = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count()) + 1;
    result.dayOfWeek = static_cast<int>(weekday{date}.c_encoding());
    // The moment as passed in, without the offset, so readings at different offsets can be
    // compared.
    result.millisecondsSince1970 = millisecondsSince1970;
    result.utcOffsetMinutes = utcOffsetMinutes;
    return result;
}

std::int64_t Calendar::MillisecondsSince1970() {
    const CalendarState& s = State();
    if (!s.fixed) {
        return SystemMilliseconds();
    }
    // Rounded, so that sixty frames of 1/60 s read as exactly one second.
    const double elapsed = Time::realtimeSinceStartup() - s.realtimeWhenFixed;
    return s.fixedMilliseconds + std::llround(elapsed * 1000);
}

// The clock is read once, so the date and its offset belong to the same instant.
DateTime Calendar::Now() {
    const std::int64_t now = MillisecondsSince1970();
    return FromMilliseconds(now, CurrentOffsetMinutes(now));
}

DateTime Calendar::UtcNow() {
    return FromMilliseconds(MillisecondsSince1970(), 0);
}

// Computed from the clock's fields, so 01:30:15.250 gives 5415.25 even on a day when the clocks
// change.
double Calendar::SecondsSinceMidnight() {
    const DateTime now = Now();
    return now.hour * 3600.0 + now.minute * 60.0 + now.second + now.millisecond / 1000.0;
}

// A moment or offset out of range leaves the clock as it was. Fixing it again restarts the elapsed
// time from zero.
void Calendar::SetFixedTime(std::int64_t millisecondsUtc, int utcOffsetMinutes) {
    if (!InRange(millisecondsUtc, utcOffsetMinutes, "Calendar.SetFixedTime")) {
        return;
    }
    State() = CalendarState{true, millisecondsUtc, utcOffsetMinutes, Time::realtimeSinceStartup()};
}

void Calendar::UseSystemClock() {
    State() = CalendarState();
}

} // namespace engine
