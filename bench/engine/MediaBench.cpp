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
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"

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

// Four limbs pinned and bent each pass, for the solve on a rig of arms and legs.
class Limbs : public engine::Behaviour {
    ENGINE_COMPONENT(Limbs, engine::Behaviour)
public:
    void OnAnimatorIK(int) override {
        auto* animator = GetComponent<engine::Animator>();
        for (int limb = 0; limb < 4; ++limb) {
            const auto goal = static_cast<engine::AvatarIKGoal>(limb);
            const auto hint = static_cast<engine::AvatarIKHint>(limb);
            const float side = limb % 2 == 0 ? -1.0f : 1.0f;
            animator->SetIKPosition(goal, {side * 0.6f, limb < 2 ? 0.2f : 1.2f, 0.4f});
            animator->SetIKPositionWeight(goal, 1);
            animator->SetIKRotationWeight(goal, 0.5f);
            animator->SetIKHintPosition(hint, {side * 0.5f, limb < 2 ? 0.6f : 1.3f, limb < 2 ? 1.0f : -1.0f});
            animator->SetIKHintPositionWeight(hint, 1);
        }
    }
};

// Arms and legs of two bones each, under the usual names.
void AddLimbs(engine::GameObject& hero) {
    const char* names[4][3] = {{"LeftUpLeg", "LeftLeg", "LeftFoot"},
                               {"RightUpLeg", "RightLeg", "RightFoot"},
                               {"LeftArm", "LeftForeArm", "LeftHand"},
                               {"RightArm", "RightForeArm", "RightHand"}};
    for (int limb = 0; limb < 4; ++limb) {
        const float side = limb % 2 == 0 ? -1.0f : 1.0f;
        engine::Transform* parent = hero.transform();
        engine::Vector3 place{side * 0.2f, limb < 2 ? 1.0f : 1.5f, 0};
        for (const char* name : names[limb]) {
            engine::Transform* bone = engine::GameObject::Create(name)->transform();
            bone->SetParent(parent, false);
            bone->setLocalPosition(place);
            place = {0, -0.45f, 0.05f};
            parent = bone;
        }
        hero.GetComponent<engine::Animator>()->limbs.push_back({static_cast<engine::AvatarIKGoal>(limb), "", "", ""});
    }
}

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

// The same frame with four goals and four hints bent onto two-bone limbs; the time is per character.
void AnimatorLimbsFrame(benchmark::State& state) {
    engine::Engine::Reset();
    auto controller = engine::AnimatorController::Parse("Hero", kController);
    for (int i = 0; i < 1000; ++i) {
        auto object = engine::GameObject::Create("Hero " + std::to_string(i));
        auto* animator = object->AddComponent<engine::Animator>();
        animator->setController(controller);
        AddLimbs(*object);
        object->AddComponent<Limbs>();
    }
    engine::Engine::RunFrames(30);
    bench::MeasureSteps(state, [&] { engine::Engine::Frame(); });
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Engine::Reset();
}
BENCHMARK(AnimatorLimbsFrame);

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

// One frame of four looping video players of the 160 x 90 clip. On the wall clock (argument 1) the
// frame only takes what is due; on the virtual clock (0) it also waits for each due picture, so the
// time is the decoding the worker threads do for a frame.
void VideoPlayerFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Time::UseWallClock(state.range(0) == 1);
    std::vector<engine::VideoPlayer*> players;
    for (int i = 0; i < 4; ++i) {
        auto* player = engine::GameObject::Create("Screen")->AddComponent<engine::VideoPlayer>();
        player->isLooping = true;
        player->setUrl(std::string("file://") + PARK_SOURCE_DIR + "/data/streaming/Video/pattern_h264_audio.mp4");
        player->Play();
        players.push_back(player);
    }
    while (!players.back()->isPlaying()) {
        engine::Engine::Frame();
    }
    bench::MeasureSteps(state, [&] { engine::Engine::Frame(); });
    state.counters["pictures shown"] = static_cast<double>(players.front()->frame());
    engine::Time::UseWallClock(false);
    engine::Engine::Reset();
}
BENCHMARK(VideoPlayerFrame)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
