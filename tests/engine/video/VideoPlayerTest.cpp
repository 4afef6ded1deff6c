/*
 * Plays small real clips through the engine's video player and checks position, state, picture and
 * reported errors as frames advance. Each test builds players through the fixture, which counts
 * ends and collects error reasons from them all in two shared members. Outside the last test a
 * frame is a fixed 1/60 s, so positions can be worked out exactly: the first frame after Play on a
 * closed clip opens it and shows picture 0 at time 0, and later frames add time. That is why many
 * frame counts are written as 1 plus something. Pictures are recognised by the colour in their
 * middle.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WaitFor.h"

namespace {

const std::string clips = std::string(PARK_SOURCE_DIR) + "/data/streaming/Video/";

// Channels are int, so the differences taken in Shows can go negative without wrapping.
struct Rgb {
    int r, g, b;
};
const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0}, yellow{255, 255, 0},
    cyan{0, 255, 255};

// The colour of the middle of the picture is `expected`, give or take the colour conversion.
::testing::AssertionResult Shows(const engine::VideoPlayer& player, Rgb expected) {
    // There is no texture before the first picture, nor after Stop or a failure, so this is
    // reported as a failed check instead of being dereferenced.
    if (!player.texture()) {
        return ::testing::AssertionFailure() << "no texture";
    }
    const engine::Texture2D& texture = *player.texture();
    const engine::Color32 pixel = texture.GetPixel32(texture.width() / 2, texture.height() / 2);
    // Each channel may be off by up to 12, so 243 still passes for 255, but alpha must be exactly
    // 255.
    const bool near = std::abs(pixel.r - expected.r) <= 12 && std::abs(pixel.g - expected.g) <= 12 &&
                      std::abs(pixel.b - expected.b) <= 12 && pixel.a == 255;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "shows (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b)
                                         << ", " << int(pixel.a) << ") at frame " << player.frame();
}

class VideoPlayerTest : public testing_support::EngineFixture {
protected:
    // The reference points at a component that belongs to the scene, so it must not be used after
    // Engine::Reset. The listeners capture the fixture and add to the same ends_ and errors_ for
    // each player made, so a test with several players sees their sum.
    engine::VideoPlayer& Player(const std::string& file, bool playOnAwake = false) {
        // Set up before it is enabled, as a scene file would.
        engine::GameObject* object = engine::GameObject::Create("Screen");
        object->SetActive(false);
        engine::VideoPlayer* player = object->AddComponent<engine::VideoPlayer>();
        player->playOnAwake = playOnAwake;
        // Takes a plain path and adds the scheme itself; a test that needs a complete address sets
        // it afterwards with setUrl.
        player->setUrl(file.empty() ? "" : "file://" + file);
        object->SetActive(true);
        player->endReached.AddListener([this](engine::VideoPlayer*) { ++ends_; });
        player->errorReceived.AddListener(
            [this](engine::VideoPlayer*, std::string reason) { errors_.push_back(reason); });
        return *player;
    }
    int ends_ = 0;
    std::vector<std::string> errors_;
};

// The colour first is expected at 0 s and 0.75 s, second at 1.5 s; length is in seconds.
struct ClipCase {
    const char* file;
    int width, height;
    double frameRate, length;
    int audioTracks;
    Rgb first, second;
};

TEST_F(VideoPlayerTest, PlaysRealClipsFrameByFrameFromTheirContainers) {
    const ClipCase cases[] = {
        {"pattern_h264_audio.mp4", 160, 90, 30, 3.0, 1, red, green},
        {"pattern_h264.mp4", 64, 36, 30, 3.0, 0, red, green},
        {"pattern_vp8.webm", 64, 36, 25, 2.008, 1, white, black},
        {"pattern_vp9.webm", 64, 36, 25, 2.0, 0, yellow, cyan},
    };
    for (const ClipCase& clip : cases) {
        SCOPED_TRACE(clip.file);
        // Gives each clip a fresh engine, so the player of the previous clip is not running
        // alongside.
        engine::Engine::Reset();
        engine::VideoPlayer& player = Player(clips + clip.file);
        EXPECT_FALSE(player.isPrepared());
        player.Play();
        EXPECT_FALSE(player.isPlaying()) << "not before its first picture";
        Frames(1);
        ASSERT_TRUE(player.isPrepared());
        EXPECT_TRUE(player.isPlaying());
        EXPECT_EQ(player.width(), clip.width);
        EXPECT_EQ(player.height(), clip.height);
        EXPECT_DOUBLE_EQ(player.frameRate(), clip.frameRate);
        EXPECT_NEAR(player.length(), clip.length, 1e-3);
        // Rounded because length times rate need not be whole: 2.008 s at 25 per second gives
        // 50.2, so 50 pictures.
        EXPECT_EQ(player.frameCount(), std::llround(clip.length * clip.frameRate));
        EXPECT_EQ(player.audioTrackCount(), clip.audioTracks);
        ASSERT_EQ(player.texture()->width(), clip.width);
        EXPECT_EQ(player.frame(), 0);
        EXPECT_TRUE(Shows(player, clip.first));

        // 45 frames are 0.75 s. The picture due is the last one already begun: 22.5 gives 22 at 30
        // per second, 18.75 gives 18 at 25.
        Frames(45);
        EXPECT_NEAR(player.time(), 0.75, 1e-4);
        EXPECT_EQ(player.frame(), std::llround(std::floor(0.75 * clip.frameRate)));
        EXPECT_TRUE(Shows(player, clip.first));
        // Now at 1.5 s, which is picture 45 at 30 per second and 37 at 25, in the second colour.
        Frames(45);
        EXPECT_EQ(player.frame(), std::llround(std::floor(1.5 * clip.frameRate)));
        EXPECT_TRUE(Shows(player, clip.second));
    }
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(VideoPlayerTest, FollowsGameOrRealTimePauseAndSpeed) {
    engine::VideoPlayer& game = Player(clips + "pattern_h264.mp4");
    engine::VideoPlayer& real = Player(clips + "pattern_h264.mp4");
    engine::VideoPlayer& fast = Player(clips + "pattern_h264.mp4");
    real.timeUpdateMode = engine::VideoTimeUpdateMode::RealTime;
    fast.setPlaybackSpeed(2);
    for (engine::VideoPlayer* player : {&game, &real, &fast}) {
        player->Play();
    }
    // One frame opens the clips and 30 play 0.5 s, which double speed turns into 1.0 s.
    Frames(31);
    EXPECT_NEAR(fast.time(), 1.0, 1e-4);
    EXPECT_TRUE(Shows(fast, green));

    engine::Time::setTimeScale(0);
    // One more second passes in real time only: real goes from 0.5 to 1.5 while game stays at 0.5.
    Frames(60);
    EXPECT_NEAR(game.time(), 0.5, 1e-4) << "game time is frozen";
    EXPECT_TRUE(Shows(game, red));
    EXPECT_NEAR(real.time(), 1.5, 1e-4) << "real time goes on";
    EXPECT_TRUE(Shows(real, green));
    engine::Time::setTimeScale(1);

    // The time scale is back at 1, so from here only the pause can hold the position.
    game.Pause();
    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(game.isPlaying());
    Frames(60);
    EXPECT_NEAR(game.time(), 0.5, 1e-4) << "a pause holds the position";
    game.Play();
    // The clip is still open after a pause, so no frame goes on opening it and all 60 count: 0.5 +
    // 1.0 = 1.5.
    Frames(60);
    EXPECT_NEAR(game.time(), 1.5, 1e-4) << "and Play goes on from it";
    EXPECT_TRUE(Shows(game, green));

    fast.setPlaybackSpeed(-1);
    fast.setPlaybackSpeed(NAN);
    EXPECT_EQ(fast.playbackSpeed(), 2.0f) << "refused";
}

TEST_F(VideoPlayerTest, EndsOncePerPassAndLoopsOnlyWhenAsked) {
    engine::VideoPlayer& once = Player(clips + "pattern_vp9.webm");
    once.Play();
    // The clip lasts 2.0 s, or 120 frames after the opening one; 119 stop just short of the end.
    Frames(1 + 119);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_EQ(ends_, 0);
    Frames(1);
    EXPECT_FALSE(once.isPlaying()) << "the end of a pass that does not loop stops it";
    EXPECT_EQ(ends_, 1);
    Frames(120);
    EXPECT_EQ(ends_, 1) << "once";
    EXPECT_TRUE(Shows(once, cyan)) << "the last picture stays";
    once.Play();
    Frames(1);
    EXPECT_TRUE(once.isPlaying()) << "played again after its end";
    EXPECT_TRUE(Shows(once, yellow)) << "from the beginning";
    // Left running, this player would reach its end again during the frames below and add to the
    // shared ends_.
    once.Stop();

    ends_ = 0;
    engine::VideoPlayer& looping = Player(clips + "pattern_h264.mp4");
    looping.isLooping = true;
    looping.Play();
    // One frame to open, 180 for the whole 3 s pass and 30 into the next, so 0.5 s and picture 15.
    Frames(1 + 180 + 30);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_EQ(ends_, 1);
    EXPECT_NEAR(looping.time(), 0.5, 1e-3);
    EXPECT_EQ(looping.frame(), 15);
    EXPECT_TRUE(Shows(looping, red)) << "the second pass starts from the beginning";
    Frames(45);
    EXPECT_TRUE(Shows(looping, green));
    // From 1.25 s another 2 s passes the end at 3 s again and lands at 0.25 s, in the red part.
    Frames(120);
    EXPECT_EQ(ends_, 2);
    EXPECT_TRUE(Shows(looping, red));
}

// The clip with every byte of its pictures zeroed: the container reads, no picture decodes.
std::string ZeroedPictures(const std::filesystem::path& folder) {
    std::ifstream in(clips + "pattern_h264.mp4", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("mdat");
    EXPECT_NE(data, std::string::npos);
    // Skips the four letters of the tag so the box header stays whole, then clears everything up
    // to the end of the file. This needs a clip whose index comes before its pictures.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(data + 4), bytes.end(), '\0');
    const std::filesystem::path file = folder / "zeroed.mp4";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // player opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

TEST_F(VideoPlayerTest, FilesThatAreNoVideoNeverPlayAndReportOnce) {
    const struct {
        std::string url;
        std::string reason;
    } cases[] = {
        {"file://" + clips + "damaged.mp4", "cannot open the file"},
        {"file://" + std::string(PARK_SOURCE_DIR) + "/data/promoserver/enable.json", "cannot"},
        {"file://" + std::string(PARK_SOURCE_DIR) + "/data/resources/Audio/Brush.wav", "no video stream"},
        {"file://" + clips + "missing.mp4", "cannot open the file"},
        {"http://127.0.0.1/clip.mp4", "only files can be played"},
        {"file://" + ZeroedPictures(folder_), "no picture could be decoded"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.url);
        // Players of earlier cases stay in the scene and share this list, so the single error
        // expected below also shows that they keep silent.
        errors_.clear();
        engine::LogCapture log;
        engine::VideoPlayer& player = Player("");
        player.setUrl(test.url);
        player.Play();
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_FALSE(player.isPlaying());
            Frames(1);
        }
        // A second Play on the same address must neither start it nor add another error.
        player.Play();
        Frames(3);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.isPrepared());
        EXPECT_FALSE(player.texture());
        ASSERT_EQ(errors_.size(), 1u) << "a failed file is not tried again";
        EXPECT_NE(errors_[0].find(test.reason), std::string::npos) << errors_[0];
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VideoPlayer can't play"));
    }
}

TEST_F(VideoPlayerTest, StopClosesTheFileAndAnotherAddressStartsAfresh) {
    engine::VideoPlayer& player = Player(clips + "pattern_h264.mp4", true);
    Frames(1);
    EXPECT_TRUE(player.isPlaying()) << "played on awake";
    Frames(60);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.texture());
    // Once stopped, the frame is -1, which tells it apart from showing picture 0.
    EXPECT_EQ(player.frame(), -1);
    EXPECT_EQ(player.time(), 0);
    player.Play();
    Frames(1);
    EXPECT_TRUE(Shows(player, red)) << "from the beginning";
    player.setUrl("file://" + clips + "pattern_vp8.webm");
    EXPECT_FALSE(player.isPlaying()) << "another address stops it";
    player.Play();
    Frames(1);
    EXPECT_TRUE(Shows(player, white));

    // Deactivating stops playback; activating starts it without a Play call because playOnAwake
    // was set.
    player.gameObject()->SetActive(false);
    EXPECT_FALSE(player.isPlaying());
    player.gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(player.isPlaying()) << "enabled again, it plays on awake";
}

TEST_F(VideoPlayerTest, KeepsTrackTargetsAndMutes) {
    engine::VideoPlayer& player = Player(clips + "pattern_h264_audio.mp4");
    engine::AudioSource* speaker = player.gameObject()->AddComponent<engine::AudioSource>();
    EXPECT_EQ(player.controlledAudioTrackCount(), 1);
    player.SetTargetAudioSource(0, speaker);
    player.SetDirectAudioMute(0, true);
    EXPECT_EQ(player.GetTargetAudioSource(0), speaker);
    EXPECT_TRUE(player.GetDirectAudioMute(0));
    // Growing the list keeps what track 0 had and gives the new track no target.
    player.setControlledAudioTrackCount(2);
    EXPECT_EQ(player.GetTargetAudioSource(1), nullptr);
    EXPECT_EQ(player.GetTargetAudioSource(0), speaker);

    engine::LogCapture log;
    // Both calls are refused with one log line each: 65 leaves the count at 2, and index 2 is one
    // past the last track.
    player.setControlledAudioTrackCount(65);
    EXPECT_EQ(player.GetTargetAudioSource(2), nullptr);
    EXPECT_EQ(player.controlledAudioTrackCount(), 2);
    EXPECT_EQ(log.Count("VideoPlayer."), 2u);
}

TEST_F(VideoPlayerTest, OnTheWallClockItShowsWhatIsDueWithoutWaiting) {
    engine::Time::UseWallClock(true);
    engine::VideoPlayer& player = Player(clips + "pattern_h264_audio.mp4");
    player.Play();
    EXPECT_TRUE(testing_support::RunFramesUntil([&] { return player.time() > 1.2; }, 3000, 10));
    EXPECT_TRUE(Shows(player, green));
    // At 1.2 s picture 36 is due; the bound of 30 lets the shown picture lag a little behind the
    // clock.
    EXPECT_GE(player.frame(), 30);
    // The clock setting is static, so it is put back for the tests that count on fixed steps.
    engine::Time::UseWallClock(false);
}

} // namespace
