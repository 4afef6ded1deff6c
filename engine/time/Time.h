#pragma once

namespace engine {

// The clocks of the frame. Game time follows the time scale; real time does not. The clock is
// virtual unless the runner asks for the wall clock: each frame then advances real time by the
// frame length, so that runs repeat exactly.
class Time {
public:
    // Inside a fixed step this is the fixed step, as game code there expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double realtimeSinceStartup();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();
    static bool inFixedTimeStep();
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);

    // The length of a virtual frame (1/60 s by default).
    static double frameLength();
    static void setFrameLength(double seconds);
    static void UseWallClock(bool wallClock);
    static bool usesWallClock();
};

} // namespace engine
