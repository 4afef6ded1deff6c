/*
 * Keeps all clocks in one shared state that Time reads and Clock advances. BeginFrame moves real
 * and game time by a set frame length or by measured wall time. Between BeginFixedStep and
 * EndFixedStep the general time and delta getters answer with the fixed step's values, so the same
 * game code works in both kinds of update.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/time/Clock.h"

namespace engine {

namespace {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    double frameLength = 1.0 / 60.0;
    bool wallClock = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Initialised from started, so it has to be declared after it.
    std::chrono::steady_clock::time_point lastFrame = started;
};

TimeState& State() {
    static TimeState state;
    return state;
}

} // namespace

float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().inFixedStep ? State().fixedDeltaTime : State().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return State().inFixedStep ? State().fixedTime : State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::realtimeSinceStartup() {
    const TimeState& s = State();
    // With a set frame length this stands still during a frame; on the wall clock it moves on
    // between two calls.
    if (!s.wallClock) {
        return s.realtime;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.started).count();
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float seconds) {
    // The floor keeps the step above 0, which the fixed-step loop and the division in
    // maximumFixedStepsPerFrame rely on.
    State().fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    State().timeScale = std::max(0.0f, scale);
}
int Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::setMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max(seconds, State().fixedDeltaTime);
}
double Time::frameLength() {
    return State().frameLength;
}
void Time::setFrameLength(double seconds) {
    // With a length of 0 real time would stand still and Engine::RunSeconds would not end.
    State().frameLength = std::max(1e-6, seconds);
}
void Time::UseWallClock(bool wallClock) {
    State().wallClock = wallClock;
    // The first measured frame then counts from the switch, not from a frame long past.
    State().lastFrame = std::chrono::steady_clock::now();
}
bool Time::usesWallClock() {
    return State().wallClock;
}

void Clock::Reset() {
    TimeState& s = State();
    // The clock mode and frame length are settings and survive a reset; everything else, the time
    // scale included, returns to its default.
    bool wallClock = s.wallClock;
    double frameLength = s.frameLength;
    s = TimeState();
    s.wallClock = wallClock;
    s.frameLength = frameLength;
}

void Clock::BeginFrame() {
    TimeState& s = State();
    double real = s.frameLength;
    if (s.wallClock) {
        auto now = std::chrono::steady_clock::now();
        real = std::chrono::duration<double>(now - s.lastFrame).count();
        s.lastFrame = now;
        s.realtime = std::chrono::duration<double>(now - s.started).count();
    } else {
        s.realtime += real;
    }
    // A long frame (a synchronous load) counts as at most the maximum in game time, as engines do.
    double unscaled = std::min<double>(real, s.maximumDeltaTime);
    s.unscaledDeltaTime = static_cast<float>(unscaled);
    // A frame of 0.5 s at scale 0.5 is cut to 0.333 s and gives a delta of 0.167 s, while realtime
    // still gains the full 0.5 s.
    s.deltaTime = static_cast<float>(unscaled * s.timeScale);
    s.unscaledTime += unscaled;
    // Adds the rounded float, so game time is the sum of the deltas handed out.
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Clock::BeginFixedStep(double fixedTime) {
    State().fixedTime = fixedTime;
    State().inFixedStep = true;
}

void Clock::EndFixedStep() {
    State().inFixedStep = false;
}
double Clock::fixedTimeAsDouble() {
    return State().fixedTime;
}
int Clock::maximumFixedStepsPerFrame() {
    const TimeState& s = State();
    // The added 0.5 rounds to the nearest count: 0.333 / 0.02 is about 16.7 and gives 17. At least
    // 1 is needed because the fixed step can be set longer than the maximum afterwards.
    return std::max(1, static_cast<int>(s.maximumDeltaTime / s.fixedDeltaTime + 0.5f));
}

} // namespace engine
