/*
 * Drives the UI tweens and checks the values they leave on a rect transform, an image, a canvas
 * group and a scrollbar. The fixture builds a canvas with a 100 by 100 panel at its centre; the
 * tests then start tweens, advance time with Seconds and read the properties back. Linear easing
 * makes the halfway values plain fractions of the distance.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "packages/tween/Tweens.h"
#include "packages/tween/UiTweens.h"
#include "tests/packages/tween/TweenFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using tween_testing::TweenFixture;

// A panel with an image on a screen-space canvas.
class UiTweenTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        auto canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto panel = engine::GameObject::Create("Panel");
        rect = panel->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas->transform(), false);
        rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        image = panel->AddComponent<engine::Image>();
    }

    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(UiTweenTest, PlacementAndSize) {
    tween::MoveAnchored(rect, {100, -50}, 1).SetEase(tween::Ease::Linear);
    tween::ChangeSize(rect, {200, 50}, 1).SetEase(tween::Ease::Linear);
    Seconds(0.5);
    // Halfway, (0, 0) to (100, -50) stands at (50, -25), and the size from (100, 100) to (200, 50)
    // stands at (150, 75).
    EXPECT_EQ(rect->anchoredPosition(), Vector2(50, -25));
    EXPECT_EQ(rect->sizeDelta(), Vector2(150, 75));
    // Stops both tweens at their midpoint, which leaves x at 50 for the checks below.
    tween::Kill(rect);
    tween::MoveAnchoredY(rect, 25, 0.5f).SetEase(tween::Ease::Linear);
    // The delay equals the length of the y tween, so the next check still finds x at 50 while y
    // has reached 25.
    tween::MoveAnchoredX(rect, 0, 0.5f).SetEase(tween::Ease::Linear).SetDelay(0.5f);
    Seconds(0.5);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(50, 25));
    // Delayed so that the pending x tween has the first half second to itself; both have ended
    // after the full second.
    tween::MoveAnchored3D(rect, {0, 0, -10}, 0.5f).SetEase(tween::Ease::Linear).SetDelay(0.5f);
    Seconds(1);
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(0, 0, -10));
}

TEST_F(UiTweenTest, ColourAlphaFillGroupAndScrollbar) {
    image->color = {1, 1, 1, 1};
    tween::ChangeColor(image, {0, 0, 0, 1}, 1).SetEase(tween::Ease::Linear);
    tween::Fill(image, 0, 1).SetEase(tween::Ease::Linear);
    auto* group = image->gameObject()->AddComponent<engine::CanvasGroup>();
    tween::Fade(group, 0, 1).SetEase(tween::Ease::Linear);
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Scrollbar>();
    int changes = 0;
    bar->onValueChanged.AddListener([&](float) { ++changes; });
    tween::Scroll(bar, 1, 1).SetEase(tween::Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(image->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(changes, 2);
    // Starts while the colour tween is half done. The expected end takes black from that tween and
    // alpha 0 from this one, although the other's target alpha is 1.
    tween::Fade(image, 0, 0.5f).SetEase(tween::Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(image->color, engine::Color(0, 0, 0, 0));
}

TEST_F(UiTweenTest, MissingComponentsAreReported) {
    engine::LogCapture log;
    // A null target gives an inactive tween and a logged error.
    EXPECT_FALSE(tween::MoveAnchored(nullptr, {}, 1).IsActive());
    EXPECT_FALSE(tween::Fill(nullptr, 1, 1).IsActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rect transform"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "image"));
}

} // namespace
