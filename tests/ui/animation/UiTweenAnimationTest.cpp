/*
 * Checks small UI animation components by setting their fields, running frames at 60 a second and
 * reading the text, colour or scale they write. The fields are filled in after AddComponent and
 * before the first frame, when the self-starting ones pick them up. The button and shake
 * components wait for a direct call instead.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/shell/TimeManager.h"
#include "src/ui/animation/ButtonScaleTween.h"
#include "src/ui/animation/ColorAniamtion.h"
#include "src/ui/animation/ONOFF.h"
#include "src/ui/animation/ScaleAnimation.h"
#include "src/ui/animation/ShakeItem.h"
#include "src/ui/animation/TextAnimation.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace parkgame;

class UiTweenAnimationTest : public ui_test::UiFixture {
protected:
    // Made on first use and then shared, so that all boxes of a test sit under one canvas.
    engine::Canvas* canvas() {
        if (canvas_ == nullptr) {
            canvas_ = MakeCanvas("Canvas");
        }
        return canvas_;
    }
    engine::RectTransform* Box(const std::string& name) {
        return MakeBox(name, canvas()->transform(), {0, 0}, {10, 10});
    }

private:
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(UiTweenAnimationTest, TextAnimationTypesTheTextOutAndClampsToItsLength) {
    auto* text = Box("Tip")->gameObject()->AddComponent<engine::Text>();
    auto* typing = text->gameObject()->AddComponent<TextAnimation>();
    typing->item = text;
    typing->tipInfo = "Parking";
    typing->endValue = 10;
    typing->duration = 2;
    typing->loopCount = 1;
    TimeManager::FreezeTime(text->gameObject());
    // Each step adds to the frames before it. The count rises to 10 in two seconds, five
    // characters a second: frame 31 gives 2.5, cut to 2 for "Pa", and frame 67 gives about 5.5,
    // cut to 5 for "Parki". At frame 97 it is about 8, held to the 7 characters there are.
    const std::pair<int, const char*> steps[] = {{1, ""}, {30, "Pa"}, {36, "Parki"}, {30, "Parking"}, {60, "Parking"}};
    for (const auto& [frames, shown] : steps) {
        Frames(frames);
        EXPECT_EQ(text->text(), shown) << "in real time, while game time is frozen";
    }
}

// The gradient runs from red to blue in one second, so 30 frames give half of each. The tolerance
// 0.02 is a little more than one frame's change of 1/60. Without the stop, ten more frames would
// bring red down to about 0.33.
TEST_F(UiTweenAnimationTest, ColorAniamtionColoursFromItsGradientAndEndTweenStops) {
    auto* image = Box("Glow")->gameObject()->AddComponent<engine::Image>();
    auto* glow = image->gameObject()->AddComponent<ColorAniamtion>();
    glow->item = image;
    glow->colorGradient.SetKeys({{engine::Color(1, 0, 0, 1), 0}, {engine::Color(0, 0, 1, 1), 1}}, {{1, 0}, {1, 1}});
    Frames(30);
    EXPECT_NEAR(image->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(image->color.b, 0.5f, 0.02f);
    glow->EndTween();
    Frames(10);
    EXPECT_NEAR(image->color.r, 0.5f, 0.02f) << "stopped where it was";
}

TEST_F(UiTweenAnimationTest, ScaleAnimationStartsAtItsStartValueAndLoops) {
    engine::RectTransform* box = Box("Pulse");
    auto* pulse = box->gameObject()->AddComponent<ScaleAnimation>();
    pulse->item = box;
    pulse->startValue = {1, 1, 1};
    pulse->endValue = {2, 2, 2};
    Frames(1);
    EXPECT_NEAR(box->localScale().x, 1 + 1 / 60.0f, 0.001f);
    // Frame 90 is one and a half loops of a second, hence 1 + 0.5.
    Frames(89);
    EXPECT_NEAR(box->localScale().x, 1.5f, 0.01f) << "the second loop restarts from the start value";
    engine::Object::Destroy(pulse);
    // Destroy takes effect with the frame, so the value to compare is read after it.
    Frames(1);
    const float left = box->localScale().x;
    Frames(10);
    EXPECT_EQ(box->localScale().x, left) << "its tween goes with it";
}

// No pointer-up is sent: the exit alone has to undo the press.
TEST_F(UiTweenAnimationTest, ButtonScaleTweenComesBackWhenThePointerLeavesWhilePressed) {
    engine::RectTransform* button = Box("Button");
    auto* press = button->gameObject()->AddComponent<ButtonScaleTween>();
    engine::PointerEventData pointer;
    press->OnPointerDown(pointer);
    Frames(30);
    ui_test::ExpectNear(button->localScale(), {1.1f, 1.1f, 1.1f}, "pressed");
    press->OnPointerExit(pointer);
    Frames(30);
    ui_test::ExpectNear(button->localScale(), {1, 1, 1}, "left while pressed");
}

// A quarter second is 15 frames, so the items start at 0, 15 and 30 and are looked at on frames 2,
// 17 and 32. At each look the current item has moved and the next still has its reset scale 1. The
// initial 3 makes that reset visible.
TEST_F(UiTweenAnimationTest, ShakeItemStartsEachItemAQuarterSecondAfterTheOneBefore) {
    auto* shaker = canvas()->gameObject()->AddComponent<ShakeItem>();
    engine::RectTransform* items[] = {Box("A"), Box("B"), Box("C")};
    for (engine::RectTransform* item : items) {
        item->setLocalScale({3, 3, 3});
        shaker->items.emplace_back(item);
    }
    shaker->ShakeItems();
    ui_test::ExpectNear(items[2]->localScale(), {1, 1, 1}, "reset first");
    const int startFrames[] = {0, 15, 30};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Frames(i == 0 ? 2 : 15);
        EXPECT_NE(items[i]->localScale().x, 1.0f) << "shaking";
        if (i < 2) {
            EXPECT_EQ(items[i + 1]->localScale().x, 1.0f) << "not yet at frame " << startFrames[i] + 2;
        }
    }
}

// ONOFF takes over the toggle's state during a frame, so one must run before each check. The
// images are assigned before the first.
TEST_F(UiTweenAnimationTest, OnOffFollowsItsToggle) {
    engine::RectTransform* box = Box("Switch");
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    auto* onOff = box->gameObject()->AddComponent<ONOFF>();
    onOff->on = MakeImage("On", box, {0, 0}, {5, 5});
    onOff->off = MakeImage("Off", box, {0, 0}, {5, 5});
    Frames(1);
    EXPECT_FALSE(onOff->on->enabled());
    EXPECT_TRUE(onOff->off->enabled());
    toggle->setIsOn(true);
    Frames(1);
    EXPECT_TRUE(onOff->on->enabled());
    EXPECT_FALSE(onOff->off->enabled());
}

} // namespace
