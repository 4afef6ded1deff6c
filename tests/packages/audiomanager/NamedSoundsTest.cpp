/*
 * Tests sounds that are played by name through AudioManager's static calls. SetUp writes one sound
 * with two variations and one with a single variation, then makes the manager, whose child objects
 * carry an audio source for each variation. The tests start sounds, step frames of 1/60 s and read
 * clip, volume, pitch and time from those sources. Which variation of "Punch" gets picked is left
 * open, so the checks accept either one.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/audiomanager/PersistentAudioSettings.h"
#include "tests/packages/audiomanager/AudioManagerFixture.h"

namespace {

using audiomanager::AudioManager;

class NamedSoundsTest : public audiomanager_testing::AudioManagerFixture {
protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        WriteClip("punch1", 1);
        WriteClip("punch2", 1);
        WriteClip("click", 2);
        WriteData(R"({"sounds": [
            {"name": "Punch", "volume": 0.5, "variations": [{"clip": "Audio/punch1", "pitch": 1.5},
                                                           {"clip": "Audio/punch2", "volume": 0.5}]},
            {"name": "Menu_Click01", "variations": [{"clip": "Audio/click"}]}]})");
        manager_ = MakeManager();
    }
    // The path is the sound's name, then the clip's, as in "Punch/punch1", looked up below the
    // manager. Gives null if there is no such object.
    engine::AudioSource* Variation(const std::string& path) const {
        engine::Transform* found = manager_->transform()->Find(path);
        return found != nullptr ? found->GetComponent<engine::AudioSource>() : nullptr;
    }
    engine::Ref<AudioManager> manager_;
};

TEST_F(NamedSoundsTest, ASoundPlaysAnIdleVariationUntilAllArePlaying) {
    std::set<std::string> played;
    for (int i = 0; i < 2; ++i) {
        auto source = AudioManager::PlaySoundAndGetSource("Punch");
        ASSERT_TRUE(source);
        // A set, since the two variations may come in either order.
        played.insert(source->clip()->name);
    }
    EXPECT_EQ(played, (std::set<std::string>{"punch1", "punch2"})) << "a playing variation is not picked again";
    EXPECT_FALSE(AudioManager::PlaySound("Punch")) << "both variations are busy";
    // The clips last 1 s, or 60 frames, so 61 frames end even the one played at pitch 1. The
    // other, at pitch 1.5, is over after about 40.
    Frames(61);
    EXPECT_FALSE(AudioManager::IsSoundPlaying("Punch"));
    EXPECT_TRUE(AudioManager::PlaySound("Punch"));
}

TEST_F(NamedSoundsTest, VolumePitchDelayAndPlacementReachTheSource) {
    audiomanager::PersistentAudioSettings::setSoundEffectsVolume(0.5f);
    auto source = AudioManager::PlaySoundAndGetSource("Menu_Click01", 0.8f, 2.0f, 0.5f);
    ASSERT_TRUE(source);
    // The volume of the call times the stored effects volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
    // The delay of 0.5 s is 30 frames, so this stops one frame before the sound begins.
    Frames(29);
    EXPECT_EQ(source->time(), 0.0f) << "still waiting for its delay";
    // Now 45 frames have passed, 15 of them after the delay. That is 0.25 s, and at pitch 2 the
    // clip has moved on by 0.5 s.
    Frames(16);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f) << "a quarter second at pitch 2";

    audiomanager::PersistentAudioSettings::setSoundEffectsVolume(1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f) << "a change of the volume reaches a playing sound";

    auto spot = engine::GameObject::Create("Spot");
    spot->transform()->setPosition({4, 5, 6});
    ASSERT_TRUE(AudioManager::PlaySound3DAtTransform("Punch", spot->transform()));
    int playing = 0;
    for (const char* clip : {"punch1", "punch2"}) {
        engine::AudioSource* variation = Variation(std::string("Punch/") + clip);
        ASSERT_NE(variation, nullptr);
        if (!variation->isPlaying()) {
            continue;
        }
        ++playing;
        EXPECT_EQ(variation->transform()->position(), (engine::Vector3{4, 5, 6}));
        EXPECT_EQ(variation->spatialBlend(), 1.0f);
        EXPECT_FLOAT_EQ(variation->pitch(), clip == std::string("punch1") ? 1.5f : 1.0f)
            << "without a pitch the variation keeps its own";
        // "Punch" has volume 0.5. The first variation gives no volume of its own and stays at 0.5,
        // the second has 0.5 and comes to 0.25.
        EXPECT_FLOAT_EQ(variation->volume(), clip == std::string("punch1") ? 0.5f : 0.25f)
            << "the sound's and the variation's volumes";
    }
    EXPECT_EQ(playing, 1);
}

TEST_F(NamedSoundsTest, StopAndFadeOutEndEveryVariationOfTheSound) {
    AudioManager::PlaySound("Punch");
    // The second call starts the other variation, so the stop below has two sources to end.
    AudioManager::PlaySound("Punch");
    AudioManager::PlaySound("Menu_Click01");
    AudioManager::StopAllOfSound("Punch");
    EXPECT_FALSE(AudioManager::IsSoundPlaying("Punch"));
    EXPECT_TRUE(AudioManager::IsSoundPlaying("Menu_Click01")) << "other sounds go on";

    auto punch = AudioManager::PlaySoundAndGetSource("Punch");
    AudioManager::FadeOutAllOfSound("Menu_Click01", 0.5f);
    engine::AudioSource* click = Variation("Menu_Click01/click");
    // 15 frames are 0.25 s, half of the fade, so the volume should be near half.
    Frames(15);
    EXPECT_NEAR(click->volume(), 0.5f, 0.05f);
    EXPECT_TRUE(click->isPlaying());
    engine::Time::setTimeScale(0);
    // Makes 31 frames in all, one more than the 30 of the fade. The clip itself lasts 2 s, so only
    // the fade can have stopped it.
    Frames(16);
    EXPECT_FALSE(click->isPlaying()) << "a fade counts real time, so it ends while the game stands still";
    EXPECT_TRUE(punch->isPlaying()) << "only the faded sound stops";
    EXPECT_TRUE(AudioManager::PlaySound("Menu_Click01"));
    // The fade had turned down this very source, so playing again has to set its volume anew.
    EXPECT_FLOAT_EQ(click->volume(), 1.0f) << "played again at its full volume";
}

TEST_F(NamedSoundsTest, BadCallsAreReportedAndPlayNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(AudioManager::PlaySound("Bark"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sound named 'Bark'"));
    // A NaN argument and a null transform are both refused before any source starts, as the
    // IsSoundPlaying check after them shows.
    EXPECT_FALSE(AudioManager::PlaySound("Punch", std::nanf("")));
    EXPECT_FALSE(AudioManager::PlaySound3DAtTransform("Punch", nullptr));
    EXPECT_FALSE(AudioManager::IsSoundPlaying("Punch"));

    engine::Object::DestroyImmediate(manager_->gameObject());
    // Drops the earlier lines, so that the count below sees only what the two calls without a
    // manager report.
    log.Clear();
    EXPECT_FALSE(AudioManager::PlaySound("Punch"));
    EXPECT_FALSE(AudioManager::PlaySound("Punch"));
    EXPECT_EQ(log.Count("there is no audio manager"), 1u) << "reported once until a manager appears";
    MakeManager();
    EXPECT_TRUE(AudioManager::PlaySound("Punch"));
}

TEST_F(NamedSoundsTest, TheFirstManagerOutlivesSceneLoadsAndASecondRemovesItself) {
    // The scene brings a manager of its own, which meets the one from SetUp when it loads.
    WriteScenes({{"Garage", R"({"objects": [{"id": 1, "name": "Extra manager",
                                  "components": [{"type": "AudioManager"}]}]})"}});
    engine::SceneManager::LoadScene("Garage");
    Frames(2);
    // The first manager's object must have survived the scene change, or this reference would no
    // longer hold.
    ASSERT_TRUE(manager_);
    EXPECT_EQ(AudioManager::Instance(), manager_);
    EXPECT_FALSE(engine::GameObject::Find("Extra manager"));
    EXPECT_TRUE(AudioManager::PlaySound("Punch"));
}

} // namespace
