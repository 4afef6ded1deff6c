/*
 * Checks the persistent volume settings and the way the audio manager copes with damaged or absent
 * sound data. The volume test writes through a preferences file, switches the store away and back,
 * and reads the values again. The other two build a manager through the fixture, with broken data
 * or with none, and look at both the log and what can still be played. A log capture has to exist
 * before the step whose messages it checks.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Engine.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/audiomanager/PersistentAudioSettings.h"
#include "packages/audiomanager/PlaylistController.h"
#include "tests/packages/audiomanager/AudioManagerFixture.h"

namespace {

using audiomanager::AudioManager;
using audiomanager::PersistentAudioSettings;

using VolumesAndDataTest = audiomanager_testing::AudioManagerFixture;

TEST_F(VolumesAndDataTest, VolumesAreOneUntilSetAndSurviveARestartOfTheStore) {
    const auto file = folder_ / "state" / "prefs.db";
    engine::Prefs::UseFile(file);
    EXPECT_FALSE(PersistentAudioSettings::isSoundEffectsVolumeSet());
    EXPECT_FALSE(PersistentAudioSettings::isMusicVolumeSet());
    EXPECT_EQ(PersistentAudioSettings::soundEffectsVolume(), 1.0f);
    EXPECT_EQ(PersistentAudioSettings::musicVolume(), 1.0f);

    // Zero is a real setting, so it must later read as set and silent and not fall back to the
    // default of 1. The 2 lies beyond the range and comes back as 1.
    PersistentAudioSettings::setSoundEffectsVolume(0);
    PersistentAudioSettings::setMusicVolume(2);
    // Going through the memory store before reopening the file makes the values below come from
    // what was written to disk.
    engine::Engine::Reset();
    engine::Prefs::UseMemory();
    engine::Prefs::UseFile(file);

    EXPECT_TRUE(PersistentAudioSettings::isSoundEffectsVolumeSet());
    EXPECT_EQ(PersistentAudioSettings::soundEffectsVolume(), 0.0f);
    EXPECT_TRUE(PersistentAudioSettings::isMusicVolumeSet());
    EXPECT_EQ(PersistentAudioSettings::musicVolume(), 1.0f) << "kept within 0..1";

    engine::LogCapture log;
    // NaN can't be clamped into a range, so it is refused with an error and the volume set before
    // stays.
    PersistentAudioSettings::setMusicVolume(std::nanf(""));
    EXPECT_EQ(PersistentAudioSettings::musicVolume(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't be NaN"));
    // Text under a volume key counts as no volume set, and the default is read. Three reads
    // follow, yet the message may appear just once, so that a volume asked for over and over
    // doesn't flood the log.
    engine::Prefs::SetString(PersistentAudioSettings::kSoundEffectsVolumeKey, "loud");
    EXPECT_FALSE(PersistentAudioSettings::isSoundEffectsVolumeSet());
    EXPECT_EQ(PersistentAudioSettings::soundEffectsVolume(), 1.0f);
    EXPECT_EQ(PersistentAudioSettings::soundEffectsVolume(), 1.0f);
    EXPECT_EQ(log.Count("holds no volume"), 1u) << "reported once";
}

TEST_F(VolumesAndDataTest, DamagedSoundDataIsReportedAndTheGameGoesOn) {
    WriteClip("ok", 1);
    struct Case {
        const char* what;
        std::string json;
        const char* reason;
        // False where the whole document is unusable, true where one bad entry is dropped and "Ok"
        // survives.
        bool okPlays;
    };
    const Case cases[] = {
        {"not json", "{\"sounds\": [", "is damaged", false},
        {"not an object", "[1, 2]", "is damaged", false},
        {"sounds not a list", R"({"sounds": {"name": "Ok"}})", "is damaged", false},
        {"missing clip",
         R"({"sounds": [{"name": "Gone", "variations": [{"clip": "Audio/gone"}]},
                        {"name": "Ok", "variations": [{"clip": "Audio/ok"}]}]})",
         "the clip 'Audio/gone' is missing", true},
        {"bad volume",
         R"({"sounds": [{"name": "Loud", "volume": 7, "variations": [{"clip": "Audio/ok"}]},
                        {"name": "Ok", "variations": [{"clip": "Audio/ok"}]}]})",
         "expected a number from 0 to 1", true},
        {"twice", R"({"sounds": [{"name": "Ok", "variations": [{"clip": "Audio/ok"}]},
                                 {"name": "Ok", "variations": [{"clip": "Audio/ok"}]}]})",
         "a second entry named 'Ok'", true},
        {"empty playlist",
         R"({"sounds": [{"name": "Ok", "variations": [{"clip": "Audio/ok"}]}],
             "playlists": [{"name": "InGame", "clips": []}]})",
         "the playlist 'InGame' has no clip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh engine. The data is written and the log captured before the
        // manager is made, since the reports checked below come from its loading.
        engine::Engine::Reset();
        WriteData(c.json);
        engine::LogCapture log;
        MakeManager();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
        EXPECT_EQ(AudioManager::PlaySound("Ok"), c.okPlays) << "the good entries are kept";
        // No row offers a playable "InGame": the last one names it without clips and the others
        // don't name it at all.
        EXPECT_FALSE(AudioManager::StartPlaylist("InGame"));
        Frames(3);
        EXPECT_TRUE(AudioManager::Instance());
        EXPECT_TRUE(audiomanager::PlaylistController::Instance());
    }
}

TEST_F(VolumesAndDataTest, AManagerWithoutADataFileSaysSoAndTakesSoundsFromCode) {
    engine::LogCapture log;
    auto manager = MakeManager();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no sound data"));
    // No data file was written in this test, so the sound played next can come from this call
    // alone.
    manager->AddSound({"Beep", 1, {{engine::AudioClip::Create("beep", 0.5f)}}});
    EXPECT_TRUE(AudioManager::PlaySound("Beep"));
}

} // namespace
