/*
 * Sums the seconds passed in, ignoring repeat calls with the same frame number.
 */
#include "src/game/TrafficClock.h"

namespace parkgame {

void TrafficClock::Advance(int frame, double seconds) {
    if (frame == lastFrame_) {
        return;
    }
    lastFrame_ = frame;
    now_ += seconds;
}

} // namespace parkgame
