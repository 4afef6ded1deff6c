#pragma once

#include <functional>

namespace engine {

// Places in the frame where the engine's systems and the packages do their work. The order of a
// frame is fixed in the frame loop; each stage runs its systems by their order number.
enum class Stage {
    FrameStart,     // after the clocks advance: input
    FixedStep,      // each fixed step, after FixedUpdate: physics, triggers and contacts
    AfterFixedStep, // each fixed step, after the physics: coroutines waiting for it
    AfterUpdate,    // after Update, delayed calls and coroutines: tweens
    SceneLoads,     // after LateUpdate: the scene loads that became due
    Animation,      // render step: animators and the inverse-kinematics pass
    Visibility,     // render step: cameras' visibility tests
    BeforeGui,      // render step, before the OnGUI pass: the immediate-mode GUI starts its record
    EndOfFrame,     // after coroutines waiting for the end of the frame, before destruction
    Reset,          // the engine is cleared (between tests, at shut-down)
};

class Systems {
public:
    static void Add(Stage stage, int order, std::function<void()> run);
    static void Run(Stage stage);
};

// Registers a system when the program starts: static SystemRegistration r(Stage::AfterUpdate, 0, &Tick);
struct SystemRegistration {
    SystemRegistration(Stage stage, int order, std::function<void()> run) {
        Systems::Add(stage, order, std::move(run));
    }
};

} // namespace engine
