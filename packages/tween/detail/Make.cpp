/*
 * Takes a record from the pool, fills in what it plays and returns a handle to it; the start value
 * is left for playback to read when the tween begins.
 */
#include "packages/tween/detail/Make.h"

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "packages/tween/detail/Pool.h"

namespace tween::detail {

Tween MakeTween(Access access, Values end, float duration, const Target& target) {
    Pool& pool = Pool::Get();
    Record& record = pool.Create();
    record.setAccess(std::move(access.transform));
    Details& details = record.details();
    details.other = std::move(access.other);
    details.end = end;
    details.target = target;
    record.duration = CheckedSeconds(duration, "duration");
    return Tween(pool.HandleOf(record));
}

float CheckedSeconds(float seconds, const char* what) {
    // NaN needs its own test, since it compares false with 0 and would slip past the second one.
    if (std::isnan(seconds) || seconds < 0) {
        engine::Debug::LogError(std::string("A tween ") + what + " of " + std::to_string(seconds) +
                                " s is not a time; it counts as 0");
        return 0;
    }
    return seconds;
}

} // namespace tween::detail
