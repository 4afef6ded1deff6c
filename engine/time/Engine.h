#pragma once

namespace engine {

// The frame loop. One call of Frame is one frame, in the order written in engine/README.md.
class Engine {
public:
    // Clears every object, clock, schedule and system state: a fresh engine.
    static void Reset();
    static void Frame();
    static void RunFrames(int frames);
    // Runs frames until `seconds` of real time have passed on the engine's clock.
    static void RunSeconds(double seconds);
    // Calls OnApplicationPause / OnApplicationFocus on every live behaviour.
    static void SetApplicationPaused(bool paused);
    static void SetApplicationFocused(bool focused);
    // OnApplicationQuit on every live behaviour, then everything is destroyed.
    static void Shutdown();
};

} // namespace engine
