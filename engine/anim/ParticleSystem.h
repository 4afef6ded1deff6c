#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Types.h"

namespace engine {

// A particle emitter as state: whether it plays and how it is set up. Nothing is emitted or drawn.
// Its time follows game time; a system that does not loop stops after its duration.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        Color startColor = Color::white();
        float startLifetime = 5;
        float simulationSpeed = 1;
        bool playOnAwake = true;
        static void Describe(RecordBuilder<MainModule>& r);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        static void Describe(RecordBuilder<EmissionModule>& r);
    };

    static void Describe(TypeBuilder<ParticleSystem>& t);

    MainModule main;
    EmissionModule emission;

    // With `withChildren`, the systems of the active objects below this one as well.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Seconds since the system started, within its duration.
    float time() const { return static_cast<float>(time_); }

    // The particle system's step.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Change> void ForSystems(bool withChildren, Change change);

    State state_ = State::Stopped;
    double time_ = 0;
};

} // namespace engine
