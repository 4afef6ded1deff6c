/*
 * Checks how a promoted clip is sized, played, muted and finally drawn. The first test calls the
 * fit calculation on plain numbers; the others load the card or item template under a canvas and
 * drive its player through engine frames. State that a call must change at once is checked before
 * the next frame runs, the rest after it. The last test goes the whole way, from the manager's
 * ready clips to a pixel read back from the screen.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "src/promo/PromotVideo.h"
#include "src/promo/PromotVideoFit.h"
#include "src/promo/PromotVideoPlayer.h"
#include "tests/promo/PromoFixture.h"

namespace {

using namespace parkgame;
using engine::Vector2;
using engine::Vector3;
using testing_support::PromoFixture;

// Clips are located from the source root fixed at build time, so the tests do not depend on the
// directory they are started in. The trailing slash lets a bare file name be appended.
const std::string clips = std::string(PARK_SOURCE_DIR) + "/data/streaming/Video/";

// A texture that claims no pixels.
class EmptyTexture : public engine::Texture {
public:
    // Zero on both sides is the point: a size taken over from this texture would put a zero
    // divisor into the scale, which is the limit over the source.
    int width() const override { return 0; }
    int height() const override { return 0; }
};

// A channel may be off by up to 12, so 243 still passes for 255 and 242 does not. Alpha is left
// out of the comparison.
bool Near(engine::Color32 pixel, engine::Color32 expected) {
    return std::abs(pixel.r - expected.r) <= 12 && std::abs(pixel.g - expected.g) <= 12 &&
           std::abs(pixel.b - expected.b) <= 12;
}

TEST(PromotVideoAspectAdjustFit, FitsBySixRulesAndRoundsUp) {
    // NoScaling returns the limit itself with a factor of 1. The value 9, cast from a bare number,
    // must come out like the in-between rule. The last row has a limit of 555.6, which has to
    // become the whole number 556.
    const struct {
        AspectAdjustType type;
        Vector2 limit, source, size;
        float heightScale;
    } cases[] = {
        {AspectAdjustType::NoScaling, {512, 512}, {1024, 512}, {512, 512}, 1},
        {AspectAdjustType::FitVertically, {512, 512}, {1024, 512}, {1024, 512}, 1},
        {AspectAdjustType::FitHorizontally, {512, 512}, {1024, 512}, {512, 256}, 0.5f},
        {AspectAdjustType::FitInside, {512, 512}, {1024, 512}, {512, 256}, 0.5f},
        {AspectAdjustType::FitOutside, {512, 512}, {1024, 512}, {1024, 512}, 1},
        {AspectAdjustType::FitBetweenInsideAndOutSide, {512, 512}, {1024, 512}, {768, 384}, 0.75f},
        {static_cast<AspectAdjustType>(9), {512, 512}, {1024, 512}, {768, 384}, 0.75f},
        {AspectAdjustType::NoScaling, {555.6f, 100}, {100, 100}, {556, 100}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(engine::EnumToString(test.type));
        Vector3 scale;
        const Vector2 size = PromotVideoAspectAdjust::FitSize(test.type, test.limit, test.source, scale);
        EXPECT_EQ(size, test.size);
        // x and y hold the limit over the source whichever rule applies, while z holds the factor
        // that the chosen rule settled on.
        EXPECT_FLOAT_EQ(scale.x, test.limit.x / test.source.x);
        EXPECT_FLOAT_EQ(scale.y, test.limit.y / test.source.y);
        EXPECT_FLOAT_EQ(scale.z, test.heightScale);
    }
}

class PromotVideoPlayerTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
    // The local Ref ends on return, so the caller gets a plain pointer to an object that the scene
    // has to keep alive.
    engine::GameObject* Instance(const std::string& name) {
        auto made = engine::Template::Load(name);
        EXPECT_TRUE(made) << name;
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(made, canvas_->transform(), false);
        return object.get();
    }
    // Takes a slash-separated path below root. A miss is recorded as a test failure carrying the
    // path and comes back as null.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        engine::Transform* found = root->transform()->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? found->gameObject() : nullptr;
    }

    static void Frames(int count) { engine::Engine::RunFrames(count); }

    // Borrowed: the component belongs to its game object, and SetUp fills the pointer anew for
    // each test.
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(PromotVideoPlayerTest, ASizeZeroSourceKeepsTheLastSize) {
    engine::GameObject* card = Instance("UI/PromotVideoCard");
    auto* adjust = Find(card, "VideoArea")->GetComponent<PromotVideoAspectAdjust>();
    auto* image = Find(card, "VideoArea/Video")->GetComponent<engine::RawImage>();
    // With no player attached, the size has to come from the image's texture. 152 by 90 is doubled
    // to 304 by 180.
    adjust->videoPlayer = nullptr;
    image->texture = std::make_shared<engine::Texture2D>(152, 90);
    adjust->FreshImageSize();
    EXPECT_EQ(adjust->videoSourceSize, Vector2(152, 90));
    EXPECT_EQ(adjust->targetSize, Vector2(304, 180));
    EXPECT_EQ(adjust->adjustTargetRect(), image->rectTransform());

    // Dividing by a width or height of zero would make the scale infinite, so the refresh has to
    // keep the earlier source size and its finite scale.
    image->texture = std::make_shared<EmptyTexture>();
    adjust->FreshImageSize();
    EXPECT_EQ(adjust->videoSourceSize, Vector2(152, 90));
    EXPECT_EQ(adjust->targetSize, Vector2(304, 180));
    EXPECT_EQ(image->rectTransform()->rect().width, 304);
    EXPECT_TRUE(std::isfinite(adjust->sizeScale.x) && std::isfinite(adjust->sizeScale.y));
}

TEST_F(PromotVideoPlayerTest, PlaysAPathOnceAndTheEmptyPathStopsAtOnce) {
    engine::GameObject* card = Instance("UI/PromotVideoCard");
    auto* player = Find(card, "VideoArea")->GetComponent<PromotVideoPlayer>();
    engine::VideoPlayer* video = player->videoCtrl.get();
    engine::RawImage* image = player->videoRawImage.get();
    engine::GameObject* noVideo = Find(card, "VideoArea/NoVideo");
    int prepared = 0;
    video->prepareCompleted.AddListener([&](engine::VideoPlayer*) { ++prepared; });
    Frames(1);
    EXPECT_EQ(image->texture, engine::Texture2D::blackTexture()) << "the placeholder";
    EXPECT_FALSE(video->gameObject()->activeSelf()) << "the unavailable look";
    EXPECT_TRUE(noVideo->activeSelf());

    player->SetVideoFilePath(clips + "pattern_h264.mp4");
    EXPECT_TRUE(video->gameObject()->activeSelf()) << "the available look";
    EXPECT_FALSE(noVideo->activeSelf());
    EXPECT_EQ(video->url(), "file://" + clips + "pattern_h264.mp4");
    Frames(31);
    ASSERT_TRUE(player->isPlaying());
    EXPECT_EQ(image->texture, video->texture());
    // The time is taken before the same path is set again. A reload would prepare the clip a
    // second time and start it over; playing on lets the time grow and leaves the count at one.
    const double time = video->time();
    player->SetVideoFilePath(clips + "pattern_h264.mp4");
    Frames(1);
    EXPECT_GT(video->time(), time) << "the same path keeps playing";
    EXPECT_EQ(prepared, 1);

    // The stop, the black placeholder and the emptied preVideoFilePath are checked before a frame
    // runs, so the call itself must bring them about. The NoVideo object is checked one frame
    // later.
    player->SetVideoFilePath("");
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(image->texture, engine::Texture2D::blackTexture()) << "the placeholder at once";
    EXPECT_EQ(player->preVideoFilePath, "");
    Frames(1);
    EXPECT_TRUE(noVideo->activeSelf());

    engine::LogCapture log;
    player->SetVideoFilePath(clips + "damaged.mp4");
    Frames(5);
    EXPECT_FALSE(player->isPlaying()) << "a file that can't be played never plays";
    EXPECT_EQ(image->texture, engine::Texture2D::blackTexture());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VideoPlayer can't play"));
}

TEST_F(PromotVideoPlayerTest, MutesTrackSourcesAndRefusesDirectOutput) {
    engine::GameObject* card = Instance("UI/PromotVideoCard");
    auto* player = Find(card, "VideoArea")->GetComponent<PromotVideoPlayer>();
    engine::VideoPlayer* video = player->videoCtrl.get();
    engine::AudioSource* speaker = video->GetTargetAudioSource(0);
    ASSERT_NE(speaker, nullptr) << "the template gives track 0 its source";
    EXPECT_FALSE(PromotVideoPlayer::GetMute(video));
    // Muting works through the audio source assigned to the track, so its mute flag is what the
    // setter writes and GetMute reports.
    player->setMute(true);
    EXPECT_TRUE(speaker->mute);
    EXPECT_TRUE(PromotVideoPlayer::GetMute(video));

    engine::LogCapture log;
    // In Direct mode neither call uses the source: setMute leaves it muted, and GetMute answers
    // false although speaker->mute is still true. Each logs the complaint once, which makes the
    // two entries counted below.
    video->audioOutputMode = engine::VideoAudioOutputMode::Direct;
    player->setMute(false);
    EXPECT_TRUE(speaker->mute) << "left alone";
    EXPECT_FALSE(PromotVideoPlayer::GetMute(video));
    EXPECT_EQ(log.Count("Video : the audio output mode of videoCtrl is wrong : Direct"), 2u);
    PromotVideoPlayer::SetMute(nullptr, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The videoCtrl object is missing"));

    video->audioOutputMode = engine::VideoAudioOutputMode::None;
    video->SetTargetAudioSource(0, nullptr);
    EXPECT_FALSE(PromotVideoPlayer::GetMute(video)) << "no track has a source";
}

TEST_F(PromotVideoPlayerTest, AVideoItemShowsItsCachedClipOnTheScreen) {
    VelmoriaManagers* manager = Manager();
    // The item is created after the manager has its clips ready, so there is something cached for
    // it to show.
    ASSERT_TRUE(Until([&] { return manager->IsPromotVideoReady(); }));
    engine::GameObject* item = Instance("UI/PromotVideoItem");
    auto* card = item->GetComponent<PromotVideo>()->detailItem.get();
    engine::GameObject* area = Find(item, "ItemRoot/PromotVideoCard/VideoArea");
    auto* player = area->GetComponent<PromotVideoPlayer>();
    ASSERT_TRUE(Until([&] { return player->isPlaying(); }));
    ASSERT_TRUE(card->gameInfo);
    EXPECT_EQ(player->videoRawImage->texture, player->videoCtrl->texture());
    EXPECT_EQ(player->videoCtrl->width(), 160);

    // Each clip's first second is one colour.
    const std::map<std::string, engine::Color32> firstColours = {{"101", {255, 128, 0, 255}},
                                                                 {"102", {255, 255, 0, 255}},
                                                                 {"103", {255, 255, 255, 255}},
                                                                 {"104", {0, 128, 0, 255}}};
    // The lookup with at() below would throw for an unknown id, so a game outside the table ends
    // the test here with a plain failure.
    ASSERT_TRUE(firstColours.contains(card->gameInfo->game_id));
    // The 36 frames have to outlast the fade, whose blending would shift the colour, and still end
    // before 1.0 second, up to which the colour is known.
    Frames(36);
    ASSERT_LT(player->videoCtrl->time(), 1.0) << "still in the first second, after the half-second fade in";
    const auto corners = player->videoRawImage->rectTransform()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre. It is used directly as
    // a pixel position in the captured screen.
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    auto screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    const engine::Color32 pixel = screen->GetPixel32(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_TRUE(Near(pixel, firstColours.at(card->gameInfo->game_id)))
        << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << " for game " << card->gameInfo->game_id;
    // The 160 wide clip is limited by the width of its area: 304 / 160 is 1.9, and 90 rows times
    // 1.9 make 171.
    const Vector2 size = player->videoRawImage->rectTransform()->rect().size();
    EXPECT_EQ(size, Vector2(304, 171)) << "fitted inside its area";
}

} // namespace
