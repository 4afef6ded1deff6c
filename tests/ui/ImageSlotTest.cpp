/*
 * Checks a gauge that turns a value and a maximum into a fraction and drives images, poles, a
 * needle, a colour and a text from it. Init sets the full scale and the target maximum, FreshInfo
 * gives the new value, and its flag chooses between jumping there and moving over the following
 * frames. The target parts react at once while the current parts follow currentPercent, so a test
 * typically calls Init, then FreshInfo, then steps frames and reads the parts. The last tests
 * watch the tweens and the warning that depend on that percent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "src/ui/ImageSlot.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::ImageSlot;
using parkgame::UITween;
using ui_test::ExpectNear;

// A gauge with every part: fills, poles along x from 0 to 100, a needle from 0 to 180 degrees,
// a colour from white to red and a text.
class ImageSlotTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        slot = canvas->gameObject()->AddComponent<ImageSlot>();
        slot->currentImage = Part("Current");
        slot->currentTargetImage = Part("CurrentTarget");
        slot->targetMaxImage = Part("TargetMax");
        slot->colorChangeImage = Part("Colour");
        slot->targetPoleImage = Part("TargetPole");
        slot->currentPoleImage = Part("CurrentPole");
        slot->targetPoleEndLocalPosition = {100, 0, 0};
        slot->rotationPointer = Part("Needle")->transform();
        slot->targetRotationPointerEndRotation = {0, 0, 180};
        slot->normalColor = engine::Color::white();
        slot->warningColor = engine::Color::red();
        slot->text = Part("Text")->gameObject()->AddComponent<engine::Text>();
        // One whole gauge per second, or 1/60 a frame; the frame counts in the tests are worked
        // out from this.
        slot->maxDelataSpeed = 1;
    }
    engine::Image* Part(const std::string& name) { return MakeImage(name, slot->transform(), {0, 0}, {10, 10}); }
    // The scale runs between 0 when hidden and 1 when shown, so a test can recognise a hidden
    // tween by its scale.
    UITween* Tween(const std::string& name) {
        auto* tween = Part(name)->gameObject()->AddComponent<UITween>();
        tween->tweenType = UITween::UITweenType::uiScale;
        tween->showTargetScale = {1, 1, 1};
        tween->hideScale = {0, 0, 0};
        tween->showLoopTime = -1;
        return tween;
    }
    ImageSlot* slot = nullptr;
};

TEST_F(ImageSlotTest, AnAnimatedValueMovesEveryPartAtItsSpeed) {
    // 150 of 200 puts the target maximum at 0.75; 100 of 200 then puts the target at 0.5, while
    // the current fill still starts from 0.
    slot->Init(200, 150);
    EXPECT_FLOAT_EQ(slot->targetMaxImage->fillAmount(), 0.75f);
    slot->FreshInfo(100, false);
    EXPECT_FLOAT_EQ(slot->currentTargetImage->fillAmount(), 0.5f) << "the new value's fill is set at once";
    ExpectNear(slot->targetPoleImage->transform()->localPosition(), {50, 0, 0}, "target pole");
    EXPECT_FLOAT_EQ(slot->currentImage->fillAmount(), 0);
    // 15 frames are a quarter of a second, so the current percent is 0.25: the pole is at 25 of
    // 100, the needle at 45 of 180 degrees, and green has gone a quarter of the way from 1 to 0.
    Frames(15);
    EXPECT_NEAR(slot->currentPercent, 0.25f, 1e-4) << "one unit of percent a second";
    EXPECT_NEAR(slot->currentImage->fillAmount(), 0.25f, 1e-4);
    ExpectNear(slot->currentPoleImage->transform()->localPosition(), {25, 0, 0}, "current pole");
    ExpectNear(slot->rotationPointer->localEulerAngles(), {0, 0, 45}, "needle");
    EXPECT_NEAR(slot->colorChangeImage->color.g, 0.75f, 1e-4);
    EXPECT_EQ(slot->text->text(), "100/150t") << "no head; the default trail is \"t\"";
    // Reaching 0.5 takes 30 frames; the 35 run by now show that the percent stops there.
    Frames(20);
    EXPECT_FLOAT_EQ(slot->currentPercent, 0.5f);
}

TEST_F(ImageSlotTest, AGaugeWithoutAMaximumOrWithAValueThatIsNoNumberStaysAtZero) {
    struct Case {
        float max;
        float value;
        float targetMaxFill;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // A maximum of zero or below, a NaN value and infinity over infinity all have to give 0, since
    // a NaN would spread into the fills and the needle's angle. The target maximum is worked out
    // separately: 50 of 100 gives 0.5 even when the value is NaN, and 50 of infinity gives 0.
    for (Case c : {Case{0, 5, 0}, Case{0, 0, 0}, Case{-10, 5, 0}, Case{100, nan, 0.5f}, Case{infinity, infinity, 0}}) {
        std::string what = "max " + std::to_string(c.max) + ", value " + std::to_string(c.value);
        slot->Init(c.max, 50);
        slot->FreshInfo(c.value, false);
        Frames(5);
        EXPECT_EQ(slot->targetPercent, 0) << what;
        EXPECT_EQ(slot->currentPercent, 0) << what;
        EXPECT_EQ(slot->targetMaxImage->fillAmount(), c.targetMaxFill) << what;
        EXPECT_FALSE(std::isnan(slot->rotationPointer->localEulerAngles().z)) << what;
    }
}

TEST_F(ImageSlotTest, AValueAboveTheMaximumFillsToOne) {
    slot->Init(100, 100);
    // With true the current fill jumps to its end without a frame being run. 250 of 100 is 2.5,
    // held to 1 for the fills.
    slot->FreshInfo(250, true);
    EXPECT_FLOAT_EQ(slot->currentImage->fillAmount(), 1);
    EXPECT_FLOAT_EQ(slot->currentTargetImage->fillAmount(), 1);
    EXPECT_EQ(slot->text->text(), "250/100t") << "the text shows the value itself";
}

TEST_F(ImageSlotTest, TheTextModesAreTestedInOrder) {
    struct Case {
        bool percent, total, current;
        const char* text;
    };
    // The percent form wins over the others, then current over total, as the second case shows
    // with both set. The head appears only in the full form, where none of the flags is set.
    for (Case c : {Case{true, true, true, "1%"}, Case{false, true, true, "40%"}, Case{false, true, false, "50%"},
                   Case{false, false, false, "Speed 40 of 50%"}}) {
        slot->onlyShowPercent = c.percent;
        slot->onlyShowTotal = c.total;
        slot->onlyShowCurrent = c.current;
        slot->head = "Speed ";
        slot->middle = " of ";
        slot->trail = "%";
        slot->Init(40, 50);
        slot->FreshInfo(40, true);
        EXPECT_EQ(slot->text->text(), c.text);
    }
}

TEST_F(ImageSlotTest, AGaugeShownWithoutAValueAnimatesFromMinusOne) {
    Frames(30);
    // Without Init the percent starts from -1, so half a second at one unit a second brings it to
    // -0.5. The fill is held at 0 meanwhile.
    EXPECT_NEAR(slot->currentPercent, -0.5f, 1e-4);
    EXPECT_FLOAT_EQ(slot->currentImage->fillAmount(), 0);
}

TEST_F(ImageSlotTest, TheFillTweensPlayWhileThePercentMovesAndHideWhenItRests) {
    UITween* up = Tween("Up");
    UITween* down = Tween("Down");
    slot->upFillTweening = {up};
    slot->downFillTweening = {down};
    slot->Init(100, 100);
    slot->FreshInfo(50, false);
    // Moving from 0 to 0.5 takes 30 frames, so frame 10 is still on the way up and frame 40 is at
    // rest. Going down from 0.5 to 0.2 takes 18, so 10 frames after that change the down set is
    // playing.
    Frames(10);
    EXPECT_TRUE(up->isTweening);
    EXPECT_FALSE(down->isTweening);
    Frames(30);
    EXPECT_FALSE(up->isTweening) << "at rest the set jumps to its hidden values";
    EXPECT_FLOAT_EQ(up->transform()->localScale().x, 0);
    slot->FreshInfo(20, false);
    Frames(10);
    EXPECT_TRUE(down->isTweening);
    EXPECT_FALSE(up->isTweening);
}

TEST_F(ImageSlotTest, TheWarningShowsInsideTheBandAndItsTweenPlaysOnce) {
    slot->warningImage = Part("Warning");
    slot->warningTween = Tween("WarningTween");
    slot->warningTween->showLoopTime = 1;
    slot->warningTween->showTime = 0.1f;
    slot->warningFillValue = {0.8f, 1};
    slot->warningTimeLeft = 0.5f;
    slot->Init(100, 100);
    slot->FreshInfo(50, true);
    Frames(1);
    ExpectNear(slot->warningImage->transform()->localScale(), {0, 0, 0}, "outside the band");
    slot->FreshInfo(90, true);
    // 29 frames fall just short of the half second in warningTimeLeft, and two more pass it. The
    // tween lasts 0.1 s, so the 30 frames after that leave room for a second play to show.
    Frames(29);
    ExpectNear(slot->warningImage->transform()->localScale(), {1, 1, 1}, "inside the band");
    EXPECT_FALSE(slot->warningTween->isShow);
    Frames(2);
    EXPECT_TRUE(slot->warningTween->isTweening) << "half a second of warning";
    Frames(30);
    EXPECT_FALSE(slot->warningTween->isTweening) << "it played once and is not played again";
}

} // namespace
