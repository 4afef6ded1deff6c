/*
 * Checks that playing the reward animation leaves its target text alone and works on a copy
 * instead. The copy is added beside the text under the canvas, rises, fades and is destroyed, and
 * frames stepped by hand give the timings: sixty of them make one second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/ui/GetRewardAnim.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::GetRewardAnim;

class GetRewardAnimTest : public ui_test::UiFixture {};

TEST_F(GetRewardAnimTest, ACopyFliesUpAndFadesInRealTimeAndTheTextStays) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* text = MakeBox("Reward", canvas->transform(), {100, 100}, {80, 30});
    text->gameObject()->AddComponent<engine::Text>()->setText("+50");
    text->setLocalScale({2, 2, 2});
    text->gameObject()->SetActive(false);
    auto* anim = canvas->gameObject()->AddComponent<GetRewardAnim>();
    anim->targetText = text;
    engine::Vector3 start = text->localPosition();
    // A zero time scale stops scaled time, so the copy can move in the frames below only on
    // unscaled time.
    engine::Time::setTimeScale(0);

    anim->PlayAnim();
    ASSERT_EQ(canvas->transform()->childCount(), 2);
    engine::Ref<engine::Transform> copy = canvas->transform()->GetChild(1);
    // The text is inactive and scaled by 2, yet its copy has to be active with scale 1.
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    ui_test::ExpectNear(copy->localScale(), {1, 1, 1}, "the copy's scale");
    ui_test::ExpectNear(copy->localPosition(), start, "the copy starts where the text is");
    Frames(96);
    ui_test::ExpectNear(copy->localPosition(), start + engine::Vector3(0, 40, 0), "up by the offset in 1.6 s");
    Frames(6);
    ASSERT_NE(copy->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NEAR(copy->GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 0.1f);
    // 122 frames in all, just past 2 s; the Ref then tests false because its object is destroyed.
    Frames(20);
    EXPECT_FALSE(copy) << "gone after two seconds";
    ui_test::ExpectNear(text->localPosition(), start, "the text itself stays");
    ui_test::ExpectNear(text->localScale(), {2, 2, 2}, "the text itself stays");
}

} // namespace
