/*
 * Checks the life of the more-games list panel, from the request through readiness or time-out to
 * closing. A request hands over a success and a failure callback; failure runs when the list
 * cannot be shown, and success runs when a shown list is closed. The tests load or empty the
 * manager's promoted games, run frames and compare the callbacks noted in heard. Frame counts
 * stand for time at 60 frames a second.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "src/promo/MoreGameAnimation.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/shell/TimeManager.h"
#include "tests/support/PromotionPanelFixture.h"

namespace {

using parkgame::PromotMoreGamesList;
using parkgame::TimeManager;

class PromotMoreGamesListTest : public testing_support::PromotionPanelFixture {
protected:
    // Clears before adding, so loading twice still leaves a single promoted game.
    void SetListLoaded(bool loaded) {
        manager->promotGames.clear();
        if (loaded) {
            AddPromotedGame();
        }
    }
    // Callbacks that write down what ran.
    PromotMoreGamesList::Callback Note(const std::string& what) {
        // Copies the label into the callback, which may run long after the argument is gone. It
        // also holds the fixture, where the note is written.
        return [this, what] { heard.push_back(what); };
    }
    // Checks the condition after each frame and returns the number of frames run, counted from 1.
    // It gives -1 if the limit is reached, which falls outside the ranges the callers expect.
    int FramesUntil(const std::function<bool()>& done, int most) {
        for (int frame = 1; frame <= most; ++frame) {
            Frames(1);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    std::vector<std::string> heard;
};

TEST_F(PromotMoreGamesListTest, ARightNowRequestOnAPanelThatIsNotReadyFailsBeforeItReturns) {
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name(), "PromotMoreGamesList");
    // The reference tells whether the object still exists: a failed request hides the panel but
    // does not destroy it.
    engine::Ref<engine::GameObject> object(panel->gameObject());
    // No game is loaded and no frame runs before the check, so the failure has to come from inside
    // this call.
    panel->ShowAndCheckRightNow(Note("success"), Note("fail"));
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});
    EXPECT_TRUE(object);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(PromotMoreGamesListTest, AWaitShowsTheListInTheFirstFrameThatFindsItReady) {
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    panel->InitWithCheckTimeout();
    Frames(1);
    panel->ShowAndCheckAfterTimeout(Note("success"), Note("fail"));
    // 240 frames are 4 s, well within the 10 s time-out, so the request is still waiting when the
    // list gets loaded.
    Frames(4 * 60);
    EXPECT_FALSE(panel->InShowingPromotMoregameList());
    SetListLoaded(true);
    Frames(1);
    EXPECT_TRUE(panel->InShowingPromotMoregameList());
    Frames(1);
    EXPECT_TRUE(TimeManager::IsTimeFreeze()) << "the freezer under the list";
    // Showing the list runs neither callback; success has to wait for the close.
    EXPECT_TRUE(heard.empty());
}

TEST_F(PromotMoreGamesListTest, NoReadinessWithinTheTimeOutFailsInTheFirstFrameAfterItAndLaterRequestsFailAtOnce) {
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    panel->InitWithCheckTimeout();
    panel->ShowAndCheckAfterTimeout(Note("success"), Note("fail"));
    // 10 s at 60 frames a second are 600 frames, so the failure is due in about frame 601. The
    // limit of 700 ends the search if it does not come.
    const int frame = FramesUntil([this] { return !heard.empty(); }, 700);
    EXPECT_NEAR(frame, 601, 1) << "just after 10 s";
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});
    // The time-out has already been used up, so this request fails within the call, without
    // another frame.
    panel->ShowAndCheckAfterTimeout(Note("success again"), Note("fail again"));
    EXPECT_EQ(heard.back(), "fail again");
}

TEST_F(PromotMoreGamesListTest, AReplacedPairGetsItsFailureAndOnlyTheLastPairRunsOnce) {
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    panel->InitWithCheckTimeout();
    panel->ShowAndCheckAfterTimeout(Note("first success"), Note("first fail"));
    panel->ShowAndCheckAfterTimeout(Note("second success"), Note("second fail"));
    EXPECT_EQ(heard, std::vector<std::string>{"first fail"}) << "the first caller goes on";
    SetListLoaded(true);
    Frames(2);
    panel->CloseGameList();
    // The second close must not run the success callback again.
    panel->CloseGameList();
    EXPECT_EQ(heard, (std::vector<std::string>{"first fail", "second success"}));
}

TEST_F(PromotMoreGamesListTest, ClosingAShownPanelReleasesTheFreezeAtOnceAndDestroysItHalfASecondLater) {
    SetListLoaded(true);
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    panel->InitWithCheckTimeout();
    panel->ShowAndCheckAfterTimeout(Note("success"), nullptr);
    Frames(2);
    ASSERT_TRUE(panel->InShowingPromotMoregameList());
    ASSERT_TRUE(TimeManager::IsTimeFreeze());
    engine::Ref<engine::GameObject> object(panel->gameObject());
    panel->CloseGameList();
    EXPECT_EQ(heard, std::vector<std::string>{"success"});
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    // Stops scaled time after the freeze has been released, so the panel can go away only if its
    // delay ignores the time scale.
    TimeManager::setScale(0);
    // 25 frames are about 0.42 s, short of the half second; the 10 after them bring it to about
    // 0.58 s.
    Frames(25);
    EXPECT_TRUE(object) << "the list stays for half a second of real time";
    Frames(10);
    EXPECT_FALSE(object);
    PromotMoreGamesList* next = PromotMoreGamesList::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->CheckGameListReadyToShow()) << "ready at its first check while the list stays loaded";
}

TEST_F(PromotMoreGamesListTest, OutsideQueriesWaitOutTheStartUpAndEachOneShortensIt) {
    SetListLoaded(true);
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    // An inactive panel does not count its start-up down by itself, which leaves the queries as
    // what moves it on.
    panel->gameObject()->SetActive(false);
    int frames = 0;
    // The loop condition makes the first query and the body two more. Two seconds are 120 frames,
    // and 120 / 3 gives the 40 expected below. The bound of 200 keeps the loop from running on if
    // the panel is not ready.
    while (!panel->readyToShow() && frames < 200) {
        panel->readyToShow();
        panel->readyToShow();
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 40, 2) << "three queries a frame count the two seconds down three times as fast";
}

TEST_F(PromotMoreGamesListTest, ACallbackExceptionIsLoggedAndTheCloseGoesOn) {
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    engine::LogCapture log;
    // The failure callback throws inside the call. The error must be logged and the panel still
    // hidden, and a null success callback is accepted.
    panel->ShowAndCheckRightNow(nullptr, [] { throw std::runtime_error("gone"); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " Close Game List Fail  Callback Exception : gone"));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(PromotMoreGamesListTest, TheIconFollowsThePanelAndALoopingAnimationEndsHalfASecondAfterItStarts) {
    SetListLoaded(true);
    // Takes away the start-up wait, so the icon can see the loaded list in its first frame.
    PromotMoreGamesList::minWaitForInit = -1;
    auto icon = engine::GameObject::Create("MoreGames");
    auto* animation = icon->AddComponent<parkgame::MoreGameAnimation>();
    animation->hasObject = engine::GameObject::Create("Has");
    animation->noObject = engine::GameObject::Create("No");
    auto movieObject = engine::GameObject::Create("Movie");
    movieObject->AddComponent<engine::Image>();
    auto* movie = movieObject->AddComponent<parkgame::UiAnimation>();
    // The movie must not start by itself, since the test measures when the icon's animation starts
    // it.
    movie->aotoPlay = false;
    movie->lSprites.assign(30,
                           engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4)));
    animation->yoAnimation = movie;
    // With a duration of 1 s and the timer at 0, the animation is due after about 60 frames.
    animation->timeDuration = 1;
    animation->timer = 0;
    Frames(1);
    EXPECT_TRUE(animation->hasObject->activeSelf());
    EXPECT_FALSE(animation->noObject->activeSelf());
    const int started = FramesUntil([animation] { return animation->isPlaying; }, 120);
    EXPECT_NEAR(started, 60, 2);
    const int ended = FramesUntil([animation] { return !animation->isPlaying; }, 120);
    EXPECT_NEAR(ended, 30, 1) << "0.5 s, though the animation itself lasts 2.5 s";
    // Waits for the next run so that the icon is destroyed in the middle of playing; the frames
    // after that let any remaining work finish without it.
    FramesUntil([animation] { return animation->isPlaying; }, 120);
    engine::Object::Destroy(icon.get());
    Frames(60);
}

TEST_F(PromotMoreGamesListTest, AMissingTemplateIsReported) {
    // Points resources at the test's own folder, where the panel's template is not found, so
    // Instance returns null and logs the name.
    engine::Resources::SetRoot(folder_ / "resources");
    engine::LogCapture log;
    EXPECT_EQ(PromotMoreGamesList::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"PromotMoreGamesList\""));
}

} // namespace
