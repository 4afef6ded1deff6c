/*
 * Keeps the play state and clock of particle systems. Enabled systems sit in one shared list,
 * which the animation stage walks once per step to advance each by the frame's game time. Play,
 * Stop and Pause only switch state, for one system or its children too, and Advance moves time for
 * playing systems alone.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>

#include "engine/anim/LiveList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/TypeInfo.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

LiveList<ParticleSystem>& LiveSystems() {
    static LiveList<ParticleSystem> systems;
    return systems;
}

void StepSystems() {
    const float seconds = Time::deltaTime();
    LiveSystems().ForEach([seconds](ParticleSystem& system) { system.Advance(seconds); });
}

const SystemRegistration stepRegistration(Stage::Animation, 30, &StepSystems);
const SystemRegistration resetRegistration(Stage::Reset, 0, [] { LiveSystems().Clear(); });

} // namespace

void ParticleSystem::MainModule::Describe(RecordBuilder<MainModule>& r) {
    r.field("duration", &MainModule::duration)
        .field("loop", &MainModule::loop)
        .field("startColor", &MainModule::startColor)
        .field("startLifetime", &MainModule::startLifetime)
        .field("simulationSpeed", &MainModule::simulationSpeed)
        .field("playOnAwake", &MainModule::playOnAwake);
}

void ParticleSystem::EmissionModule::Describe(RecordBuilder<EmissionModule>& r) {
    r.field("enabled", &EmissionModule::enabled).field("rateOverTime", &EmissionModule::rateOverTime);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.field("main", &ParticleSystem::main).field("emission", &ParticleSystem::emission);
    t.op("Play", [](ParticleSystem& system) { system.Play(); })
        .op("Stop", [](ParticleSystem& system) { system.Stop(); })
        .op("Pause", [](ParticleSystem& system) { system.Pause(); });
}

template <class Change> void ParticleSystem::ForSystems(bool withChildren, Change change) {
    if (!withChildren) {
        change(*this);
        return;
    }
    // The system itself is changed even when its object is inactive; others must be active in the
    // hierarchy.
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (system == this || system->gameObject()->activeInHierarchy()) {
            change(*system);
        }
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        if (!system.gameObject()->activeInHierarchy()) {
            return;
        }
        // Only a stopped system starts from zero; a paused one goes on from where it was.
        if (system.state_ == State::Stopped) {
            system.time_ = 0;
        }
        system.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        system.state_ = State::Stopped;
        system.time_ = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        // A stopped system stays stopped, so a later Play still starts it from the beginning.
        if (system.state_ == State::Playing) {
            system.state_ = State::Paused;
        }
    });
}

void ParticleSystem::Advance(float seconds) {
    if (state_ != State::Playing) {
        return;
    }
    time_ += static_cast<double>(seconds) * main.simulationSpeed;
    if (time_ < main.duration) {
        return;
    }
    if (!main.loop) {
        // Systems below this one run out their own durations.
        Stop(false);
        return;
    }
    // Keeps the overshoot so that loops do not drift: a duration of 5 and a time of 5.2 leave 0.2.
    // A duration of zero would make fmod return NaN.
    time_ = main.duration > 0 ? std::fmod(time_, static_cast<double>(main.duration)) : 0.0;
}

void ParticleSystem::OnEnable() {
    LiveSystems().Add(this);
    if (main.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    // Stopping clears the time, so enabling the system again does not resume the old run.
    Stop(false);
    LiveSystems().Remove(this);
}

} // namespace engine
