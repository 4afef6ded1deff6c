/*
 * Drives one speaker through play, pause, delay, one-shot and disable, and checks its position
 * after a given number of frames. A frame lasts a sixtieth of a second, so 30 frames move a source
 * at normal pitch by 0.5 seconds. The fixture gives each test a stopped source with a one-second
 * clip, and most of the expected times follow from that length. Refused calls are checked through
 * the captured log.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

// The clip is set only after the component was added to an active object, so playOnAwake had
// nothing to play when the source was enabled and the tests start it themselves.
class AudioSourceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object_ = engine::GameObject::Create("Speaker");
        source_ = object_->AddComponent<engine::AudioSource>();
        source_->setClip(engine::AudioClip::Create("beep", 1.0f));
    }
    engine::Ref<engine::GameObject> object_;
    engine::Ref<engine::AudioSource> source_;
};

TEST_F(AudioSourceTest, StopsAtTheClipsEndAndUnPauseDoesNotStartIt) {
    source_->Play();
    Frames(30);
    EXPECT_NEAR(source_->time(), 0.5f, 1e-4f);
    source_->Pause();
    EXPECT_FALSE(source_->isPlaying());
    Frames(30);
    EXPECT_NEAR(source_->time(), 0.5f, 1e-4f) << "a paused source holds its position";
    source_->UnPause();
    EXPECT_TRUE(source_->isPlaying());
    // The source resumes at 0.5, so 29 frames bring it to about 0.983 and two more carry it past
    // 1.0. Checking on either side of the end avoids depending on rounding at exactly 60 frames.
    Frames(29);
    EXPECT_TRUE(source_->isPlaying());
    Frames(2);
    EXPECT_FALSE(source_->isPlaying());
    // Reaching the end rewinds the position to zero instead of leaving it at the clip's length.
    EXPECT_EQ(source_->time(), 0.0f);

    source_->UnPause();
    Frames(1);
    EXPECT_FALSE(source_->isPlaying()) << "UnPause never starts a stopped source";
    source_->Pause();
    source_->UnPause();
    EXPECT_FALSE(source_->isPlaying()) << "nor does pausing a stopped source first";
}

// The expected position is frames / 60 * pitch * timeScale, wrapped into the clip when looping.
// Without looping, passing an end stops the source and leaves it at 0.
struct RateCase {
    float pitch;
    float timeScale;
    bool loop;
    int frames;
    float expectedTime;
    bool expectedPlaying;
};

TEST_F(AudioSourceTest, PitchAndTimeScaleSetThePace) {
    // Looping for 90 frames gives 1.5, which wraps to 0.5. A negative pitch starts from the clip's
    // end: 15 frames give 1 - 0.25 = 0.75, and 75 looping frames give 1 - 1.25 = -0.25, which
    // wraps to 0.75. A time scale of 0 holds the position, yet the source still counts as playing.
    const RateCase cases[] = {
        {2.0f, 1.0f, false, 15, 0.5f, true},   {1.0f, 0.5f, false, 60, 0.5f, true},
        {0.5f, 2.0f, false, 30, 0.5f, true},   {2.0f, 1.0f, false, 31, 0.0f, false},
        {1.0f, 0.0f, false, 600, 0.0f, true},  {1.0f, 1.0f, true, 90, 0.5f, true},
        {-1.0f, 1.0f, false, 15, 0.75f, true}, {-1.0f, 1.0f, true, 75, 0.75f, true},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", time scale " + std::to_string(c.timeScale) +
                     (c.loop ? ", looping" : ""));
        engine::Time::setTimeScale(c.timeScale);
        source_->setPitch(c.pitch);
        source_->loop = c.loop;
        // Stop clears what the previous case left, and the pitch is already set because its sign
        // decides where Play begins.
        source_->Stop();
        source_->Play();
        Frames(c.frames);
        EXPECT_NEAR(source_->time(), c.expectedTime, 1e-3f);
        EXPECT_EQ(source_->isPlaying(), c.expectedPlaying);
    }
}

TEST_F(AudioSourceTest, DelayedStartsAndOneShotsCountAsPlaying) {
    source_->PlayDelayed(0.5f);
    EXPECT_TRUE(source_->isPlaying()) << "a waiting source is playing";
    Frames(29);
    EXPECT_EQ(source_->time(), 0.0f);
    // 45 frames in all are 0.75 seconds; less the delay of 0.5, that leaves 0.25 played.
    Frames(16);
    EXPECT_NEAR(source_->time(), 0.25f, 1e-4f);
    source_->Stop();

    source_->PlayOneShot(engine::AudioClip::Create("shot", 0.25f));
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.0f) << "a one-shot leaves the source's own position alone";
    Frames(16);
    EXPECT_FALSE(source_->isPlaying());

    source_->PlayOneShot(engine::AudioClip::Create("shot", 5.0f));
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying()) << "Stop ends one-shots too";
}

TEST_F(AudioSourceTest, DisablingStopsTheSourceAndADisabledOneRefusesToPlay) {
    source_->Play();
    object_->SetActive(false);
    EXPECT_FALSE(source_->isPlaying());
    engine::LogCapture log;
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "disabled"));

    // The object has to be active again, or Play would be refused for being disabled before the
    // missing clip mattered.
    object_->SetActive(true);
    source_->setClip(nullptr);
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clip"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndTheListenerPauseHoldsEverySource) {
    auto other = engine::GameObject::Create("Music");
    // Inactive while it is set up, so the clip is already there when the source is first enabled.
    other->SetActive(false);
    auto music = other->AddComponent<engine::AudioSource>();
    music->setClip(engine::AudioClip::Create("song", 10.0f));
    other->SetActive(true);
    EXPECT_TRUE(music->isPlaying()) << "playOnAwake is on by default";

    source_->Play();
    engine::AudioListener::setPause(true);
    Frames(30);
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_EQ(source_->time(), 0.0f);
    engine::AudioListener::setPause(false);
    // The position counts only these 30 frames; the time spent under the listener's pause is not
    // caught up.
    Frames(30);
    EXPECT_NEAR(music->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, SettersClampAndRefuseNonNumbers) {
    engine::LogCapture log;
    source_->setVolume(2.0f);
    EXPECT_EQ(source_->volume(), 1.0f);
    // Not a number is refused rather than clamped, so the volume keeps the 1 set before it.
    source_->setVolume(std::nanf(""));
    EXPECT_EQ(source_->volume(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AudioSource.volume"));
    source_->setSpatialBlend(-1.0f);
    EXPECT_EQ(source_->spatialBlend(), 0.0f);
    source_->setTime(7.0f);
    EXPECT_EQ(source_->time(), 1.0f) << "the position stays inside the clip";
}

} // namespace
