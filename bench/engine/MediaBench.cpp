#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"

namespace {

// A character rig's inverse-kinematics step: one goal and one hint a pass.
class Rig : public engine::Behaviour {
    ENGINE_COMPONENT(Rig, engine::Behaviour)
public:
    void OnAnimatorIK(int) override {
        auto* animator = GetComponent<engine::Animator>();
        animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1);
        animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, {1, 2, 3});
        animator->SetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow, 1);
    }
};

const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Jump", "type": "Trigger"}],
  "layers": [{"states": [{"name": "Stand", "loop": true}, {"name": "Walk", "loop": true}, {"name": "Jump"}],
    "transitions": [
      {"from": "Stand", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
      {"from": "Walk", "to": "Stand", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
      {"any": true, "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
      {"from": "Jump", "to": "Stand", "exitTime": 1}]}]
})";

// One frame of 1 000 animated characters, each with its inverse-kinematics pass; the time is per
// character.
void AnimatorFrame(benchmark::State& state) {
    engine::Engine::Reset();
    auto controller = engine::AnimatorController::Parse("Hero", kController);
    std::vector<engine::Ref<engine::Animator>> animators;
    for (int i = 0; i < 1000; ++i) {
        auto object = engine::GameObject::Create("Hero " + std::to_string(i));
        auto* animator = object->AddComponent<engine::Animator>();
        animator->setController(controller);
        animator->SetFloat("Speed", static_cast<float>(i % 2));
        object->AddComponent<Rig>();
        animators.emplace_back(animator);
    }
    engine::Engine::RunFrames(30);
    bench::MeasureSteps(state, [&] { engine::Engine::Frame(); });
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Engine::Reset();
}
BENCHMARK(AnimatorFrame);

// One frame of 1 000 playing audio sources; the time is per source.
void AudioSourceFrame(benchmark::State& state) {
    engine::Engine::Reset();
    auto clip = engine::AudioClip::Create("loop", 2.0f);
    for (int i = 0; i < 1000; ++i) {
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        source->setClip(clip);
        source->loop = true;
        source->Play();
    }
    bench::MeasureSteps(state, [&] { engine::Engine::Frame(); });
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Engine::Reset();
}
BENCHMARK(AudioSourceFrame);

} // namespace

BENCHMARK_MAIN();
