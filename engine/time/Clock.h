#pragma once

namespace engine {

// The frame loop's side of Time: it advances the clocks.
class Clock {
public:
    static void Reset();
    // Starts a frame: real time advances by the frame length (or the measured wall time).
    static void BeginFrame();
    static void BeginFixedStep(double fixedTime);
    static void EndFixedStep();
    static double fixedTimeAsDouble();
    static int maximumFixedStepsPerFrame();
};

} // namespace engine
