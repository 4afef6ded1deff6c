/*
 * Checks the sound and music switches, the audio sources and playlists they silence, the sources
 * that fall silent while time is frozen, and the components that start music or play clicks. The
 * switches and the source lists are shared state of SoundSetting, so a flip in one panel reaches
 * the others, and stored volumes carry it over a restart. The tests build panels and sources by
 * hand, step frames so that the components start and update, and then read mute flags and the
 * playlist controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/ui/Toggle.h"
#include "packages/audiomanager/PersistentAudioSettings.h"
#include "packages/audiomanager/PlaylistController.h"
#include "src/shell/BGMStayCtrl.h"
#include "src/shell/ButtonSound.h"
#include "src/shell/SoundSetting.h"
#include "src/shell/TimeManager.h"
#include "tests/packages/audiomanager/AudioManagerFixture.h"

namespace {

using audiomanager::PlaylistController;
using parkgame::SoundSetting;
using parkgame::TimeManager;

// A scene with an audio manager that holds the playlists "Cover" and "InGame".
class SoundSettingTest : public audiomanager_testing::AudioManagerFixture {
protected:
    // StartRun is kept apart from the setup so that a test can reset the engine and call it again
    // to play a second launch of the game.
    void SetUp() override {
        AudioManagerFixture::SetUp();
        StartRun();
    }
    void StartRun() {
        // Both scenes are empty, so the objects a test finds were made by the test or by the code
        // it calls.
        WriteScenes({{"Cover", R"({"objects": []})"}, {"Garage", R"({"objects": []})"}});
        WriteData(R"({"sounds": [], "playlists": []})");
        // The load gets its frame before the manager is made, so that the change of scene cannot
        // take the new manager away with it.
        engine::SceneManager::LoadScene("Cover");
        Frames(1);
        auto manager = MakeManager();
        for (const char* name : {"Cover", "InGame"}) {
            // Each playlist has a single clip of 60 seconds, far longer than a test runs, so no
            // playlist comes to its end by itself.
            manager->AddPlaylist({name, true, false, 1, {{engine::AudioClip::Create(name, 60)}}});
        }
    }
    // An audio source that plays a long clip.
    static engine::Ref<engine::AudioSource> PlayingSource(const std::string& name) {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        source->setClip(engine::AudioClip::Create(name, 60));
        // Looping keeps the source playing for as long as the test runs, so one that has stopped
        // was stopped by the code under test.
        source->loop = true;
        source->Play();
        return source;
    }
    // A settings panel with both switches.
    static SoundSetting* Panel(const std::string& name) {
        // The switches are handed over after the component is added, so the panel can use them
        // only from its first frame on. Tests step a frame before they rely on the panel.
        auto object = engine::GameObject::Create(name);
        auto* panel = object->AddComponent<SoundSetting>();
        panel->sound = engine::GameObject::Create(name + "Sound")->AddComponent<engine::Toggle>();
        panel->music = engine::GameObject::Create(name + "Music")->AddComponent<engine::Toggle>();
        return panel;
    }
    // Not the opposite of Heard: a source that is muted but still playing, or stopped but not
    // muted, fails both checks, so a change that was only half made shows up.
    static bool Silent(const engine::Ref<engine::AudioSource>& source) { return source->mute && !source->isPlaying(); }
    static bool Heard(const engine::Ref<engine::AudioSource>& source) { return !source->mute && source->isPlaying(); }
};

TEST_F(SoundSettingTest, WithNothingStoredBothSwitchesAreOn) {
    SoundSetting* panel = Panel("Setting");
    Frames(1);
    EXPECT_FALSE(SoundSetting::MixerMuted());
    EXPECT_FALSE(SoundSetting::MusicMuted());
    EXPECT_TRUE(panel->sound->isOn());
    EXPECT_TRUE(panel->music->isOn());
}

TEST_F(SoundSettingTest, TheSwitchesSurviveARestartAndMuteEverySourceAndThePlaylists) {
    SoundSetting* panel = Panel("Setting");
    Frames(1);
    panel->sound->setIsOn(false);
    panel->music->setIsOn(false);
    // A switch that is off is stored as a volume of 0, which is what the second run below reads
    // back.
    EXPECT_FLOAT_EQ(audiomanager::PersistentAudioSettings::soundEffectsVolume(), 0);
    EXPECT_FLOAT_EQ(audiomanager::PersistentAudioSettings::musicVolume(), 0);

    // The engine loses its scene and objects here while the stored volumes stay, so what follows
    // acts as the next launch.
    engine::Engine::Reset();
    StartRun();
    // The playlist and the sources come before the panel, and no switch is touched in this run, so
    // their silence can only come from the stored settings.
    SoundSetting::StartPlaylist("Cover");
    auto engineSound = PlayingSource("Engine");
    auto sweeper = PlayingSource("Sweeper");
    auto radio = PlayingSource("Radio");
    SoundSetting::AdditionSoundAudio(engineSound.get(), false);
    SoundSetting::AdditionSoundAudio(sweeper.get(), true);
    SoundSetting::AdditionMusicAudio(radio.get());
    SoundSetting* later = Panel("Setting");
    Frames(2);
    EXPECT_TRUE(engineSound->mute);
    EXPECT_TRUE(sweeper->mute);
    EXPECT_TRUE(radio->mute);
    EXPECT_TRUE(PlaylistController::Instance()->isPaused()) << "the first scene writes the switches again";
    EXPECT_FALSE(later->sound->isOn());
    EXPECT_FALSE(later->music->isOn());

    // Music is switched on alone first, which must bring back the radio and the playlist without
    // waiting for the sound switch.
    later->music->setIsOn(true);
    EXPECT_TRUE(Heard(radio));
    EXPECT_TRUE(PlaylistController::Instance()->isPlaying());
    later->sound->setIsOn(true);
    EXPECT_TRUE(Heard(engineSound));
    EXPECT_TRUE(Heard(sweeper));
}

TEST_F(SoundSettingTest, FreezingTimeSilencesTheFreezeListWhileSoundIsOn) {
    // The flag passed at registration decides the group: a source added with false plays on
    // through a freeze, one added with true goes on the freeze list.
    auto always = PlayingSource("Engine");
    auto frozen = PlayingSource("Helicopter");
    SoundSetting::AdditionSoundAudio(always.get(), false);
    SoundSetting::AdditionSoundAudio(frozen.get(), true);
    auto pause = engine::GameObject::Create("Pause");
    Frames(1);

    TimeManager::FreezeTime(pause);
    // The freeze checker gets a frame to notice each freeze or unfreeze. The mixer switch further
    // down acts at once, so it is checked with no frame in between.
    Frames(1);
    EXPECT_TRUE(Silent(frozen));
    EXPECT_TRUE(Heard(always));
    TimeManager::UnFreezeTime(pause);
    Frames(1);
    EXPECT_TRUE(Heard(frozen));

    // With sound off, a whole freeze and unfreeze is run to make sure that the unfreeze does not
    // start the freeze list again.
    SoundSetting::setMixerMuted(true);
    TimeManager::FreezeTime(pause);
    Frames(1);
    TimeManager::UnFreezeTime(pause);
    Frames(1);
    EXPECT_TRUE(Silent(frozen)) << "with sound off the freeze changes nothing";
    EXPECT_TRUE(Silent(always));

    // The order matters here: time is frozen first and sound switched on second, so the two groups
    // must part, one heard at once and the other silent until the unfreeze.
    TimeManager::FreezeTime(pause);
    Frames(1);
    SoundSetting::setMixerMuted(false);
    EXPECT_TRUE(Heard(always));
    EXPECT_TRUE(Silent(frozen)) << "sound on while frozen leaves the freeze list muted";
    // One more frame shows that the checker leaves the freeze list muted and does not undo the
    // state set by the switch.
    Frames(1);
    EXPECT_TRUE(Silent(frozen));
    TimeManager::UnFreezeTime(pause);
    Frames(1);
    EXPECT_TRUE(Heard(frozen));
}

TEST_F(SoundSettingTest, ASourceRegisteredWhileFrozenWaitsForTheNextFreeze) {
    Panel("Setting");
    Frames(1);
    auto pause = engine::GameObject::Create("Pause");
    TimeManager::FreezeTime(pause);
    Frames(1);
    // Silencing happens on the change from running to frozen, not for as long as the freeze lasts,
    // so a source that joins in the middle is missed by this freeze and caught by the next.
    auto bonus = PlayingSource("DailyBonus");
    SoundSetting::AdditionSoundAudio(bonus.get(), true);
    Frames(1);
    EXPECT_TRUE(Heard(bonus));
    TimeManager::UnFreezeTime(pause);
    Frames(1);
    TimeManager::FreezeTime(pause);
    Frames(1);
    EXPECT_TRUE(Silent(bonus));
}

TEST_F(SoundSettingTest, RegisteringTwiceOrNothingChangesNothing) {
    auto source = PlayingSource("Engine");
    SoundSetting::AdditionSoundAudio(source.get(), false);
    SoundSetting::AdditionSoundAudio(source.get(), false);
    SoundSetting::AdditionSoundAudio(nullptr, false);
    // The list form follows the same rules as the single one: the known source and the null entry
    // both add nothing.
    SoundSetting::AdditionSoundAudio({source, nullptr}, false);
    EXPECT_EQ(SoundSetting::additionSoundList.size(), 1u);
    // The dead entry leaves the list at the next registration, so the size goes from 1 to 0 and
    // back to 1 instead of growing to 2.
    engine::Object::DestroyImmediate(source->gameObject());
    SoundSetting::AdditionSoundAudio(PlayingSource("Other").get(), false);
    EXPECT_EQ(SoundSetting::additionSoundList.size(), 1u) << "the destroyed one was dropped";
}

TEST_F(SoundSettingTest, AFlipInOnePanelUpdatesEveryOther) {
    SoundSetting* title = Panel("Title");
    SoundSetting* pause = Panel("PauseMenu");
    Frames(1);
    // The handlers flip the shared state whatever the panel's own switch shows, and the other
    // panel follows without a frame in between.
    title->OnSoundToggle();
    title->OnMusicToggle();
    EXPECT_TRUE(SoundSetting::MixerMuted());
    EXPECT_TRUE(SoundSetting::MusicMuted());
    EXPECT_FALSE(pause->sound->isOn());
    EXPECT_FALSE(pause->music->isOn());
    // A destroyed panel must no longer be among those that a flip updates, or the next flip would
    // reach a dead object.
    engine::Object::DestroyImmediate(title->gameObject());
    pause->OnSoundToggle();
    EXPECT_TRUE(pause->sound->isOn());
}

TEST_F(SoundSettingTest, TheCheckerIsMadeOnceAndKeptAcrossScenes) {
    Panel("Setting");
    Frames(1);
    // The second panel lives in a new scene and must find the checker of the first instead of
    // making its own. The checker outlives the load because it sits in the kept scene.
    engine::SceneManager::LoadScene("Garage");
    Frames(2);
    Panel("Setting");
    Frames(1);
    int checkers = 0;
    for (engine::GameObject* object : engine::Objects::AllGameObjects()) {
        checkers += object->name() == SoundSetting::kTimeFreezeCheckerName ? 1 : 0;
    }
    EXPECT_EQ(checkers, 1);
    EXPECT_EQ(SoundSetting::TimeFreezeChecker->gameObject()->scene(), engine::World::kKeptScene);
}

TEST_F(SoundSettingTest, PlaylistsStartOnlyWhenAnotherOneOrNoneIsPlaying) {
    SoundSetting::StartPlaylist("Cover");
    engine::Ref<PlaylistController> controller = PlaylistController::Instance();
    // One second of play moves the position away from 0, so a restart of the playlist would show
    // as a jump back.
    Frames(60);
    float position = controller->audioSource()->time();
    SoundSetting::StartPlaylist("Cover");
    EXPECT_FLOAT_EQ(controller->audioSource()->time(), position) << "the playing one goes on";
    SoundSetting::PlayMusic("InGame", 0.5f, true);
    // The delay of 0.5 s is 30 frames. Cover still plays after 29 and InGame after 31, which
    // leaves a frame of room on either side for rounding.
    Frames(29);
    EXPECT_EQ(controller->currentPlaylistName(), "Cover");
    Frames(2);
    EXPECT_EQ(controller->currentPlaylistName(), "InGame");
    SoundSetting::PlayMusic("", 0, true);
    EXPECT_EQ(controller->currentPlaylistName(), "InGame");
}

TEST_F(SoundSettingTest, TheSceneMusicStartsATenthOfASecondIn) {
    auto* keeper = engine::GameObject::Create("Music")->AddComponent<parkgame::BGMStayCtrl>();
    // A tenth of a second is six frames. Nothing has begun after six and the music plays after
    // eight, so the start may fall on the seventh or the eighth.
    Frames(6);
    EXPECT_EQ(PlaylistController::Instance()->currentPlaylistName(), "");
    Frames(2);
    EXPECT_EQ(PlaylistController::Instance()->currentPlaylistName(), keeper->MusicName);
}

TEST_F(SoundSettingTest, AButtonsClickSourceFollowsTheSoundSwitch) {
    // Sound is off before the button exists, so the button must read the switch when it sets up
    // its source and not only react to later flips.
    SoundSetting::setMixerMuted(true);
    auto* button = engine::GameObject::Create("Buy")->AddComponent<parkgame::ButtonSound>();
    button->click = engine::AudioClip::Create("click", 0.2f);
    Frames(1);
    // The test adds no audio source; the button made this one during its first frame.
    ASSERT_TRUE(button->source);
    EXPECT_TRUE(button->source->mute);
    EXPECT_EQ(button->source->clip(), button->click);
    EXPECT_FALSE(button->source->loop);
}

} // namespace
