/*
 * Drives a scroll view with simulated pointer events and frames, and reads the result from the
 * content's anchored position. The content hangs from the view's top edge, so that y is the
 * distance scrolled: 0 at the top and 1000 - 200 = 800 at the bottom. Dragging upwards therefore
 * increases it. The tests cover the drag itself, the glide after release, the behaviour past an
 * edge and the link to a scrollbar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ScrollRect;
using ui_test::Vector2;

// A 200 x 200 view at screen (100, 100) onto a column 1000 high, shown from its top.
class ScrollRectTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeEventSystem();
        engine::Image* view = MakeImage("View", MakeCanvas("Canvas")->transform(), {100, 100}, {200, 200});
        content = MakeRect("Content", view->transform(), {0, 1}, {0, 1}, {0, 0}, {200, 1000});
        // Anchor and pivot both at the top left make the anchored position (0, 0) when the
        // content's top meets the view's.
        content->setPivot({0, 1});
        content->setAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    // Presses at (200, 150), moves `step` a frame for `frames` frames, and lets go.
    void Drag(Vector2 step, int frames) {
        Vector2 at{200, 150};
        engine::EventSystem::SendPointerDown(at);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            at += step;
            engine::EventSystem::SendPointerMove(at);
            Frames(1);
        }
        engine::EventSystem::SendPointerUp(at);
    }
    // Positive when scrolled down, negative when the content is pulled below the view's top edge.
    float Top() const { return content->anchoredPosition().y; }

    engine::RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAndInertiaCarriesItOnSlowingDown) {
    Drag({5, 20}, 5);
    // The first 20 pixels reach the drag threshold; the content follows from there.
    EXPECT_FLOAT_EQ(Top(), 80);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "not scrollable across";
    // Taken right after the release; the loop then demands that each frame moves the content on
    // and lowers this speed.
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 300) << "the speed of the drag is kept";

    float last = Top();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_GT(Top(), last) << "still moving in frame " << frame;
        EXPECT_LT(scroll->velocity().y, speed) << "slowing down in frame " << frame;
        last = Top();
        speed = scroll->velocity().y;
    }
    engine::Engine::RunSeconds(5);
    // Compared with exactly 0, so the speed has to be cut off in the end and not just keep
    // shrinking.
    EXPECT_EQ(scroll->velocity().y, 0) << "it comes to rest";
    float rest = Top();
    Frames(10);
    EXPECT_EQ(Top(), rest);
    EXPECT_LT(rest, 800) << "within the content";
}

TEST_F(ScrollRectTest, InertiaRunsInRealTimeAndStopMovementStopsIt) {
    // The drag and the glide both run with game time standing still.
    engine::Time::setTimeScale(0);
    Drag({0, 20}, 5);
    float released = Top();
    Frames(5);
    EXPECT_GT(Top(), released) << "game time stopped, the list still glides";
    scroll->StopMovement();
    float stopped = Top();
    Frames(5);
    EXPECT_EQ(Top(), stopped);
}

TEST_F(ScrollRectTest, PulledPastTheEdgeElasticContentSpringsBackAndClampedStops) {
    // The pointer goes down by 120, of which 20 are spent on the threshold. Content that followed
    // fully would be at -100, so a value between that and 0 shows the resistance.
    Drag({0, -20}, 6);
    EXPECT_LT(Top(), 0) << "pulled down past the top";
    EXPECT_GT(Top(), -100) << "it gives less than the pointer moved";
    engine::Engine::RunSeconds(1);
    EXPECT_NEAR(Top(), 0, 0.5) << "sprung back to the top";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);

    // Starts from the top again, where the elastic content has just settled, and repeats the same
    // pull.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({0, -20}, 6);
    EXPECT_NEAR(Top(), 0, 1e-3) << "clamped content stops at the edge";
}

TEST_F(ScrollRectTest, NormalizedPositionAndScrollbarFollowEachOther) {
    auto* bar =
        MakeBox("Bar", scroll->transform(), {190, 0}, {10, 200})->gameObject()->AddComponent<engine::Scrollbar>();
    // The bar's value then grows in the same direction as the normalized position, where 0 is the
    // bottom and 1 the top.
    bar->setDirection(engine::Scrollbar::Direction::BottomToTop);
    scroll->setVerticalScrollbar(bar);
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&reported](Vector2 position) { reported.push_back(position); });

    scroll->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Top(), 800) << "the bottom of the content shows";
    // The bar's value and size are read after a frame, as is the reported position. The size is
    // 200 / 1000 = 0.2.
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    EXPECT_FLOAT_EQ(bar->size(), 0.2f) << "a fifth of the content shows";
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back().y, 0);

    // This direction works without a frame: 0.75 leaves a quarter of the 800 range above the view,
    // which is 200.
    bar->setValue(0.75f);
    EXPECT_FLOAT_EQ(Top(), 200) << "the scrollbar moves the content";
}

} // namespace
