/*
 * Plays flipbooks of generated sprites for a fixed number of engine frames, then checks the sprite
 * shown, the play state and the callbacks. Playback either starts by itself in the first frames
 * or, with aotoPlay off, through PlayOnce or StartPlay. It counts remaining passes in _loop, so a
 * flipbook with loop n plays n + 1 passes. A pass of 12 sprites takes about 60 engine frames.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "src/shell/TimeManager.h"
#include "src/ui/animation/UiAnimation.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::TimeManager;
using parkgame::UiAnimation;

// A flipbook of `frames` sprites named "f00", "f01", ... on an image of the canvas; each frame
// stays five engine frames (five sixtieths of a second are just over 0.083 s).
class UiAnimationTest : public ui_test::UiFixture {
protected:
    // Each texture is one pixel wider than the last, so the shown width identifies the sprite. The
    // padded number keeps name order equal to frame order: f02 sorts before f10. _loop is set
    // along with loop because PlayOnce plays from the counter as it stands.
    UiAnimation* MakeFlipbook(int frames, int loop) {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        engine::Image* image = MakeImage("Movie", canvas->transform(), {0, 0}, {10, 10});
        auto* movie = image->gameObject()->AddComponent<UiAnimation>();
        for (int i = 0; i < frames; ++i) {
            auto sprite =
                engine::Sprite::Create(std::make_shared<engine::Texture2D>(8 + i, 8), engine::Rect(0, 0, 8.0f + i, 8));
            sprite->name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            movie->lSprites.push_back(sprite);
        }
        movie->loop = loop;
        movie->_loop = loop;
        return movie;
    }
};

struct FlipbookCase {
    const char* what;
    int frames;
    int loop;
    float wantedScale;
    bool frozen;
    int engineFrames;
    int shownFrame;
    bool playing;
    int frameThreeEvents;
};

// At five engine frames a sprite, 132 engine frames with loop 2 are two passes of 60 and 12 frames
// of the third, so sprite 2 shows and frame 3 has been raised twice. At scale 0.5 a sprite lasts
// ten engine frames, so 62 of them reach sprite 6. A freeze, unlike a slower scale, does not hold
// the flipbook back.
TEST_F(UiAnimationTest, PlaysItsPassesAtItsFrameTimeInGameOrRealTime) {
    const FlipbookCase cases[] = {
        {"one pass, halfway", 12, 0, 1, false, 32, 6, true, 1},
        {"one pass ends after the twelfth frame", 12, 0, 1, false, 72, 11, false, 1},
        {"loop 2, in the third pass", 12, 2, 1, false, 132, 2, true, 2},
        {"loop 2 plays three passes", 12, 2, 1, false, 190, 11, false, 3},
        {"frozen game time, real time goes on", 12, 0, 1, true, 32, 6, true, 1},
        {"a wanted scale of 0.5 plays at half speed", 12, 0, 0.5f, false, 62, 6, true, 1},
        {"no sprites: nothing shows and it stops", 0, 3, 1, false, 10, 0, false, 0},
    };
    for (const FlipbookCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        TimeManager::setScale(c.wantedScale);
        UiAnimation* movie = MakeFlipbook(c.frames, c.loop);
        if (c.frozen) {
            TimeManager::FreezeTime(movie->gameObject());
        }
        int frameThree = 0;
        movie->RegistMovieEvent(3, UiAnimation::delegateMovieEvent([&frameThree] { ++frameThree; }));
        Frames(c.engineFrames);
        EXPECT_EQ(movie->curFrame, c.shownFrame);
        EXPECT_EQ(movie->doPlay, c.playing);
        EXPECT_EQ(movie->shower->enabled(), c.playing) << "hidden when it stops";
        EXPECT_EQ(frameThree, c.frameThreeEvents);
        if (c.frames > 0) {
            EXPECT_EQ(movie->shower->sprite(), movie->lSprites[static_cast<std::size_t>(c.shownFrame)]);
            EXPECT_FLOAT_EQ(movie->showerWidth(), 8.0f + static_cast<float>(c.shownFrame)) << "native size";
        }
        // The progress divides by the sprite count, so the last of 12 sprites gives 11/12 and not
        // 1; without sprites it is 0.
        EXPECT_FLOAT_EQ(movie->process(), c.frames == 0 ? 0 : static_cast<float>(c.shownFrame) / c.frames);
        if (!c.playing) {
            EXPECT_EQ(movie->_loop, c.loop) << "the pass counter is reset when it stops";
        }
    }
}

TEST_F(UiAnimationTest, PlayOnceRunsItsEndAfterTheRemainingPassesAndCanKeepTheLastFrame) {
    UiAnimation* movie = MakeFlipbook(4, 1);
    movie->aotoPlay = false;
    int ended = 0;
    movie->PlayOnce([&ended] { ++ended; }, true);
    // Two passes of 4 x 5 engine frames end at about frame 40, between the checks at 38 and 48.
    Frames(38);
    EXPECT_EQ(ended, 0) << "the pass counter was not reset: two passes of four frames";
    Frames(10);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(movie->doPlay);
    EXPECT_TRUE(movie->shower->enabled()) << "finishShow keeps the image";
}

TEST_F(UiAnimationTest, AnEventCanBeUnregisteredAndTheSpritesSortByName) {
    UiAnimation* movie = MakeFlipbook(3, 0);
    movie->aotoPlay = false;
    std::swap(movie->lSprites[0], movie->lSprites[2]);
    movie->SortSprite();
    EXPECT_EQ(movie->lSprites[0]->name, "f00");
    EXPECT_EQ(movie->lSprites[2]->name, "f02");
    int calls = 0;
    UiAnimation::delegateMovieEvent event([&calls] { ++calls; });
    movie->RegistMovieEvent(0, event);
    movie->UnregistMovieEvent(0, event);
    // Nothing was registered for frame 5, so this call must simply have no effect.
    movie->UnregistMovieEvent(5, event);
    // No engine frame runs after StartPlay, so the count covers what the call itself raises.
    movie->StartPlay();
    EXPECT_EQ(calls, 0);
}

// Six sprites take about 30 engine frames, so the object is there at 25 and gone at 33. The Ref
// does not keep it alive; it turns false on destruction. The freeze shows that the wait does not
// follow game time.
TEST_F(UiAnimationTest, PlayOnceWithSelfDestructionRemovesTheObjectInRealTime) {
    UiAnimation* movie = MakeFlipbook(6, 0);
    movie->aotoPlay = false;
    engine::Ref<engine::GameObject> object(movie->gameObject());
    TimeManager::FreezeTime(object.get());
    movie->PlayOnce();
    EXPECT_EQ(movie->loop, 1);
    Frames(25);
    EXPECT_TRUE(object);
    Frames(8);
    EXPECT_FALSE(object) << "destroyed after 6 x 0.083 s of real time";
}

} // namespace
