#pragma once

#include <cstdint>

namespace engine {

// A moment as a calendar shows it, in local time or in UTC.
struct DateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfYear = 1; // 1..366
    int dayOfWeek = 4; // 0 = Sunday
    // The moment itself, the same for the local and the UTC reading.
    std::int64_t millisecondsSince1970 = 0;
    // Local time minus UTC; 0 for a UTC reading.
    int utcOffsetMinutes = 0;
};

// The wall clock and calendar. Tests fix the clock at a moment; it then advances with the engine's
// real time, so a run repeats exactly. Engine::Reset goes back to the system clock.
class Calendar {
public:
    static DateTime Now();
    static DateTime UtcNow();
    static std::int64_t MillisecondsSince1970();
    // Seconds since the local midnight, milliseconds included.
    static double SecondsSinceMidnight();

    // The moment must lie in the years 1 to 9999 and the offset within 18 hours.
    static void SetFixedTime(std::int64_t millisecondsUtc, int utcOffsetMinutes);
    static void UseSystemClock();

    // The calendar reading of a moment as seen at the given offset from UTC. Outside the range
    // SetFixedTime accepts, an error and the start of 1970.
    static DateTime FromMilliseconds(std::int64_t millisecondsSince1970, int utcOffsetMinutes);
};

} // namespace engine
