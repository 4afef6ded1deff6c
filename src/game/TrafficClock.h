#pragma once

namespace parkgame {

// The real time that has passed while game time ran, in seconds: ghost agents advance by it, so a
// pause moves none of them. The traffic centre advances it once a frame.
class TrafficClock {
public:
    static double Now() { return now_; }
    // Adds this frame's real time, once per frame however many centres ask.
    static void Advance(int frame, double seconds);

private:
    static inline double now_ = 0;
    static inline int lastFrame_ = -1;
};

} // namespace parkgame
