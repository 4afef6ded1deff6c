/*
 * Tests playlists through AudioManager's static calls and watches the result on the
 * PlaylistController that comes with the manager. SetUp writes a looping playlist of two clips and
 * one with a single clip that does not loop, and then makes the manager. Clip lengths are whole
 * seconds and a frame is 1/60 s, so the number of frames run tells which clip should be playing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/audiomanager/PersistentAudioSettings.h"
#include "packages/audiomanager/PlaylistController.h"
#include "tests/packages/audiomanager/AudioManagerFixture.h"

namespace {

using audiomanager::AudioManager;
using audiomanager::PlaylistController;

class PlaylistsTest : public audiomanager_testing::AudioManagerFixture {
protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        WriteClip("cover", 1);
        WriteClip("drive", 2);
        WriteClip("win", 1);
        WriteData(R"({"playlists": [
            {"name": "InGame", "volume": 0.5, "clips": [{"clip": "Audio/drive"}, {"clip": "Audio/cover", "volume": 0.5}]},
            {"name": "Cover", "loop": false, "clips": [{"clip": "Audio/win"}]}]})");
        MakeManager();
        controller_ = PlaylistController::Instance();
        ASSERT_TRUE(controller_) << "the manager makes a playlist controller";
    }
    engine::Ref<PlaylistController> controller_;
};

TEST_F(PlaylistsTest, APlaylistPlaysItsClipsInTurnAndStartsAgainAtTheEnd) {
    EXPECT_FALSE(controller_->isPlaying());
    EXPECT_EQ(controller_->currentPlaylistName(), "");
    ASSERT_TRUE(AudioManager::StartPlaylist("InGame"));
    EXPECT_TRUE(controller_->isPlaying());
    EXPECT_EQ(controller_->currentPlaylistName(), "InGame");
    EXPECT_EQ(controller_->currentClipName(), "drive");
    // "drive" lasts 2 s, or 120 frames, so 125 frames end a little way into "cover".
    Frames(125);
    EXPECT_EQ(controller_->currentClipName(), "cover") << "the next clip follows when one ends";
    // The playlist's volume times the clip's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(controller_->audioSource()->volume(), 0.25f);
    // "cover" ends about 180 frames after the start, and 185 have now passed.
    Frames(60);
    EXPECT_EQ(controller_->currentClipName(), "drive") << "a looping playlist starts again";
    AudioManager::PlayNextPlaylistClip();
    // The skip takes effect within the call, without a frame in between.
    EXPECT_EQ(controller_->currentClipName(), "cover");

    ASSERT_TRUE(AudioManager::StartPlaylist("Cover"));
    EXPECT_EQ(controller_->currentPlaylistName(), "Cover");
    Frames(65);
    EXPECT_FALSE(controller_->isPlaying()) << "a playlist that does not loop ends";
    EXPECT_EQ(controller_->currentPlaylistName(), "");
}

TEST_F(PlaylistsTest, PauseHoldsTheMusicAndUnpauseNeverStartsAStoppedPlaylist) {
    AudioManager::StartPlaylist("InGame");
    // Half a second into "drive", the position that must still hold after the pause.
    Frames(30);
    AudioManager::PauseAllPlaylists();
    EXPECT_FALSE(controller_->isPlaying());
    EXPECT_TRUE(controller_->isPaused());
    EXPECT_EQ(controller_->currentPlaylistName(), "InGame") << "a paused playlist is still the current one";
    // Far longer than the 180 frames of one round. Had the music gone on, frame 330 would be 150
    // frames into the second round, in "cover".
    Frames(300);
    EXPECT_EQ(controller_->currentClipName(), "drive");
    AudioManager::UnpauseAllPlaylists();
    EXPECT_TRUE(controller_->isPlaying());
    EXPECT_NEAR(controller_->audioSource()->time(), 0.5f, 0.02f);

    AudioManager::StopAllPlaylists();
    // Stopping has to clear the pause as well as the music, so that this call finds nothing to
    // resume.
    AudioManager::UnpauseAllPlaylists();
    Frames(2);
    EXPECT_FALSE(controller_->isPlaying());
    EXPECT_FALSE(controller_->audioSource()->isPlaying());
}

TEST_F(PlaylistsTest, TheMusicVolumeReachesThePlayingClipAndUnknownPlaylistsAreReported) {
    AudioManager::StartPlaylist("InGame");
    audiomanager::PersistentAudioSettings::setMusicVolume(0);
    EXPECT_EQ(controller_->audioSource()->volume(), 0.0f);
    audiomanager::PersistentAudioSettings::setMusicVolume(1);
    // Comes back to the playlist's own 0.5. The volume is worked out afresh from the settings,
    // since scaling the current 0 could never bring it back.
    EXPECT_FLOAT_EQ(controller_->audioSource()->volume(), 0.5f);

    engine::LogCapture log;
    // The name is looked up before anything is stopped, so a wrong one leaves the current playlist
    // alone.
    EXPECT_FALSE(AudioManager::StartPlaylist("Menu"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no playlist named 'Menu'"));
    EXPECT_EQ(controller_->currentPlaylistName(), "InGame") << "the playing one goes on";
}

} // namespace
