/*
 * Drives the engine one frame at a time. Frame advances the clock, catches up on fixed steps, then
 * runs the update, late update, GUI and end-of-frame passes, with system stages and the
 * scheduler's coroutines and delayed calls in between. Game time and the fixed clock advance
 * separately and must be reset together.
 */
#include "engine/time/Engine.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Game time reached by the fixed steps; the remainder below one step carries over to the next
// frame.
double fixedClock = 0;

void RunFixedSteps() {
    const double step = Time::fixedDeltaTime();
    const double now = Time::timeAsDouble();
    int steps = 0;
    // The tolerance keeps rounding from pushing a step that is just due into the next frame.
    while (fixedClock + step <= now + 1e-9) {
        if (steps == Clock::maximumFixedStepsPerFrame()) {
            // Drops the backlog, so slow steps cannot pile up more steps for each following frame.
            fixedClock = now;
            break;
        }
        fixedClock += step;
        ++steps;
        Clock::BeginFixedStep(fixedClock);
        World::Get().RunPass(FramePass::FixedUpdate);
        Systems::Run(Stage::FixedStep);
        Scheduler::Get().ResumeFixedUpdate();
        Systems::Run(Stage::AfterFixedStep);
        Clock::EndFixedStep();
    }
}

// Collects references first and calls afterwards, because a callback may create or destroy
// components; those gone by their turn are skipped.
template <class Call> void ForEachLiveBehaviour(Call call) {
    std::vector<Ref<Behaviour>> behaviours;
    Objects::ForEachComponent(false, [&behaviours](Component& component) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour != nullptr && behaviour->enabled()) {
            behaviours.emplace_back(behaviour);
        }
        return true;
    });
    for (const Ref<Behaviour>& behaviour : behaviours) {
        if (Behaviour* live = behaviour.get()) {
            World::Get().CallGuarded(live, [&] { call(*live); });
        }
    }
}

} // namespace

void Engine::Reset() {
    World::Get().Clear();
    Scheduler::Get().Clear();
    Clock::Reset();
    // Game time restarts at 0; with an old value of 10 here, no fixed step would run for ten
    // seconds.
    fixedClock = 0;
    Systems::Run(Stage::Reset);
}

void Engine::Frame() {
    World& world = World::Get();
    Scheduler& scheduler = Scheduler::Get();

    Clock::BeginFrame();
    Systems::Run(Stage::FrameStart);

    RunFixedSteps();

    world.RunStarts();

    world.RunPass(FramePass::Update);
    scheduler.RunInvokes();
    scheduler.ResumeFrameWaits();
    Systems::Run(Stage::AfterUpdate);

    world.RunPass(FramePass::LateUpdate);

    Systems::Run(Stage::SceneLoads);

    Systems::Run(Stage::Animation);
    Systems::Run(Stage::Visibility);
    Systems::Run(Stage::BeforeGui);
    world.RunPass(FramePass::Gui);

    scheduler.ResumeEndOfFrame();
    Systems::Run(Stage::EndOfFrame);
    world.ProcessDestroyQueue(Time::timeAsDouble());
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
}

void Engine::RunSeconds(double seconds) {
    // The small margin stops accumulated rounding from adding an extra frame.
    const double end = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < end) {
        Frame();
    }
}

void Engine::SetApplicationPaused(bool paused) {
    ForEachLiveBehaviour([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocused(bool focused) {
    ForEachLiveBehaviour([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void Engine::Shutdown() {
    ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
    Reset();
}

} // namespace engine
