/*
 * Checks how legacy animation clips and particle systems start, stop and keep time over counted
 * frames of 1/60 s. Clip events reach the Door component by operation name, and it notes their
 * strings in the shared list `heard`. The frame counts stop just short of a limit and then step
 * just past it, so rounding at the limit itself cannot decide a test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

// Outlives the single test, so SetUp empties it.
std::vector<std::string> heard;

class Door : public engine::Behaviour {
    ENGINE_COMPONENT(Door, engine::Behaviour)
public:
    // The clip event finds the method by this registered name, not by the C++ one.
    static void Describe(engine::TypeBuilder<Door>& t) { t.op("Creak", &Door::Creak); }
    void Creak(std::string how) { heard.push_back(how); }
};

class AnimationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        heard.clear();
    }
};

TEST_F(AnimationTest, LegacyClipsPlayByNameStopAtTheirEndAndCallTheirEvents) {
    auto door = engine::GameObject::Create("Door");
    door->AddComponent<Door>();
    auto animation = door->AddComponent<engine::Animation>();
    auto open = engine::AnimationClip::Create("open", 0.5f);
    open->AddEvent({0.25f, "Creak", "slowly"});
    animation->AddClip(open, "Open");
    animation->AddClip(engine::AnimationClip::Create("swing", 1.0f, true), "Swing");

    EXPECT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->IsPlaying("Open"));
    EXPECT_FALSE(animation->IsPlaying("Swing"));
    // 29 frames are 0.483 s: past the event at 0.25 s, short of the end at 0.5 s. Two more make
    // 0.517 s.
    Frames(29);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(heard, std::vector<std::string>{"slowly"});
    Frames(2);
    EXPECT_FALSE(animation->isPlaying()) << "a clip that does not loop stops at its end";

    EXPECT_TRUE(animation->Play("Swing"));
    // Two seconds, so the looping clip of 1 s has gone round twice.
    Frames(120);
    EXPECT_TRUE(animation->IsPlaying("Swing"));
    animation->Stop("Open");
    EXPECT_TRUE(animation->isPlaying()) << "stopping another clip changes nothing";
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(animation->Play("Slam"));
}

TEST_F(AnimationTest, ParticleSystemsKeepTheirStateAndStopAfterTheirDuration) {
    auto brush = engine::GameObject::Create("Brush");
    auto spray = brush->AddComponent<engine::ParticleSystem>();
    EXPECT_TRUE(spray->isPlaying()) << "plays on awake by default";
    auto child = engine::GameObject::Create("Dust");
    child->transform()->SetParent(brush->transform());
    auto dust = child->AddComponent<engine::ParticleSystem>();

    spray->Stop();
    EXPECT_TRUE(spray->isStopped());
    EXPECT_TRUE(dust->isStopped()) << "with its children";
    spray->main.loop = false;
    spray->main.duration = 1;
    spray->emission.rateOverTime = 0;
    // The false leaves the children out, so dust stays stopped until the Play() without an
    // argument further down.
    spray->Play(false);
    EXPECT_TRUE(dust->isStopped());
    // Half a second of the 1 s duration. The 60 paused frames must not count: after resuming, 29
    // frames bring the time to 59/60 s and two more take it past the end.
    Frames(30);
    spray->Pause();
    Frames(60);
    EXPECT_TRUE(spray->isPaused());
    EXPECT_NEAR(spray->time(), 0.5f, 1e-4f);
    spray->Play();
    Frames(29);
    EXPECT_TRUE(spray->isPlaying());
    Frames(2);
    EXPECT_TRUE(spray->isStopped()) << "after its duration";
    // Play() started the child too, and its own main settings were left alone, so the parent's
    // duration does not stop it.
    EXPECT_TRUE(dust->isPlaying());
}

} // namespace
