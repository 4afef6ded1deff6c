/*
 * Runs show and hide tweens frame by frame and reads back the scale, position, size or colour they
 * drive. The static calls find their elements by tweenName, the instance methods act on one
 * element, and 60 frames make one second. ScaleElement gives the start, target and hidden states
 * the scales 0, 1 and 0.5, so one number tells which state an element has reached. A probe
 * attached before the tween starts counts the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "src/ui/UITween.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::UITween;
using Type = parkgame::UITween::UITweenType;
using engine::Vector3;
using ui_test::ExpectNear;

// Counts the messages a tween sends to its object.
class TweenMessageProbe : public engine::Behaviour {
    ENGINE_COMPONENT(TweenMessageProbe, engine::Behaviour)
public:
    // The tween reaches these handlers by message name, so a name that differs here would leave
    // its counter at 0.
    static void Describe(engine::TypeBuilder<TweenMessageProbe>& t) {
        t.op("ZOMAUIShow", &TweenMessageProbe::OnShow).op("ZOMAUIHide", &TweenMessageProbe::OnHide);
    }
    void OnShow() { ++shows; }
    void OnHide() { ++hides; }
    int shows = 0;
    int hides = 0;
};

class UITweenTest : public ui_test::UiFixture {
protected:
    // A scale tween from 0 to 1 (hidden at 0.5) over one second of real time.
    UITween* ScaleElement(const std::string& name, const std::string& tweenName) {
        // A scale tween needs no Image or RectTransform. Nothing plays until a call or a frame
        // starts it, so a test can still change the fields.
        auto object = engine::GameObject::Create(name);
        auto* tween = object->AddComponent<UITween>();
        tween->tweenType = Type::uiScale;
        tween->tweenName = tweenName;
        tween->showTime = 1;
        tween->hideTime = 1;
        tween->showStartScale = {0, 0, 0};
        tween->showTargetScale = {1, 1, 1};
        tween->hideScale = {0.5f, 0.5f, 0.5f};
        return tween;
    }
    static float Scale(const UITween* tween) { return tween->transform()->localScale().x; }
    static TweenMessageProbe* Probe(UITween* tween) { return tween->gameObject()->AddComponent<TweenMessageProbe>(); }
};

// Three elements named Pause last 0.5, 1 and 2 seconds, so the group still counts as tweening when
// the first two are done. The scene data gives tweenType both as a name and, for Title, as the
// number 1.
TEST_F(UITweenTest, AGroupFromASceneShowsAndHidesByNameAcrossObjects) {
    WriteScenes({{"Menu", R"({"objects": [
        {"id": 1, "name": "Panel", "rect": {"anchoredPosition": [0, 0]}, "components": [
            {"type": "UITween", "fields": {"tweenType": "uiPosition", "tweenName": "Pause", "showTime": 0.5,
             "hideTime": 0.5, "showStartPosition": [0, -100, 0], "showTargetPosition": [0, 0, 0],
             "hidePosition": [0, -200, 0]}}]},
        {"id": 2, "name": "Title", "components": [
            {"type": "UITween", "fields": {"tweenType": 1, "tweenName": "Pause", "showTime": 1,
             "showTargetScale": [1, 1, 1], "hideScale": [0, 0, 0]}}]},
        {"id": 3, "name": "Shade", "components": [
            {"type": "Image"},
            {"type": "UITween", "fields": {"tweenType": "uiColor", "tweenName": "Pause", "showTime": 2,
             "showStartColor": [0, 0, 0, 0], "showTargetColor": [0, 0, 0, 0.5], "hideColor": [0, 0, 0, 0]}}]},
        {"id": 5, "name": "Other", "components": [
            {"type": "UITween", "fields": {"tweenType": "uiScale", "tweenName": "pause"}}]}]})"}});
    engine::SceneManager::LoadScene("Menu");
    Frames(1);
    auto* panel = engine::GameObject::Find("Panel")->GetComponent<engine::RectTransform>();
    auto* title = engine::GameObject::Find("Title")->transform();
    auto* shade = engine::GameObject::Find("Shade")->GetComponent<engine::Image>();

    UITween::ShowTween("Pause");
    ExpectNear(panel->anchoredPosition3D(), {0, -100, 0}, "the panel starts at its show start");
    ExpectNear(title->localScale(), {0, 0, 0}, "the title starts at its show start");
    Frames(60);
    ExpectNear(panel->anchoredPosition3D(), {0, 0, 0}, "the panel's half second is over");
    ExpectNear(title->localScale(), {1, 1, 1}, "the title's second is over");
    EXPECT_TRUE(UITween::GetIsTweening("Pause")) << "the shade takes two seconds";
    Frames(60);
    EXPECT_NEAR(shade->color.a, 0.5f, 1e-4);
    EXPECT_FALSE(UITween::GetIsTweening("Pause"));
    ExpectNear(engine::GameObject::Find("Other")->transform()->localScale(), {1, 1, 1}, "names are case-sensitive");

    UITween::HideTween("Pause");
    ExpectNear(panel->anchoredPosition3D(), {0, 0, 0}, "a hide starts from the show target");
    Frames(30);
    ExpectNear(panel->anchoredPosition3D(), {0, -200, 0}, "hidden");
    // The 60 frames after this jump matter: a hide that was overwritten but not stopped would move
    // the title away from 1 again.
    UITween::SetTweenTarget("Pause");
    ExpectNear(title->localScale(), {1, 1, 1}, "a jump to the show target stops the hide");
    EXPECT_FALSE(UITween::GetIsTweening("Pause"));
    Frames(60);
    ExpectNear(title->localScale(), {1, 1, 1}, "the stopped hide does not come back");
}

// Both elements are named Star1, but the lookup passes over the inactive object, which keeps its
// initial scale 1 instead of the hidden 0.5.
TEST_F(UITweenTest, AnElementOnAnInactiveObjectIsNeitherFoundNorChanged) {
    UITween* shown = ScaleElement("Shown", "Star1");
    UITween* closed = ScaleElement("Closed", "Star1");
    closed->gameObject()->SetActive(false);
    UITween::SetTweenHide("Star1");
    EXPECT_FLOAT_EQ(Scale(shown), 0.5f);
    EXPECT_FLOAT_EQ(Scale(closed), 1);
    EXPECT_FALSE(closed->isHide);
}

// The one-second show gets 60 frozen frames, then 60 running ones. With ignoreTimeScale it is done
// after the first half; without it, it waits at 0 and finishes in the second.
TEST_F(UITweenTest, TheTimeModeDecidesWhetherAShowRunsWhileGameTimeIsFrozen) {
    struct Case {
        bool ignoreTimeScale;
        float scaleAfterASecondFrozen;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        UITween* tween = ScaleElement("Star", "Star" + std::to_string(c.ignoreTimeScale));
        tween->ignoreTimeScale = c.ignoreTimeScale;
        engine::Time::setTimeScale(0);
        tween->Show();
        Frames(60);
        EXPECT_FLOAT_EQ(Scale(tween), c.scaleAfterASecondFrozen) << "real time: " << c.ignoreTimeScale;
        engine::Time::setTimeScale(1);
        Frames(60);
        EXPECT_FLOAT_EQ(Scale(tween), 1) << "real time: " << c.ignoreTimeScale;
    }
}

// The delay lasts 60 frames, so the checks stand at frame 59, still waiting, and frame 61, moving.
// The initial 0.7 is none of the tween's own values, so the 0 read right after Show must come from
// setting the start value before the delay.
TEST_F(UITweenTest, ADelayedShowWaitsAtItsStartAndSendsItsMessageAsItMoves) {
    UITween* tween = ScaleElement("Star", "Star1");
    tween->transform()->setLocalScale({0.7f, 0.7f, 0.7f});
    tween->showDelayTime = 1;
    TweenMessageProbe* probe = Probe(tween);
    tween->Show();
    EXPECT_FLOAT_EQ(Scale(tween), 0) << "at the show start at once";
    Frames(59);
    EXPECT_FLOAT_EQ(Scale(tween), 0);
    EXPECT_EQ(probe->shows, 0);
    Frames(2);
    EXPECT_GT(Scale(tween), 0);
    EXPECT_EQ(probe->shows, 1);
    EXPECT_EQ(probe->hides, 0);
}

// With isRelated the target is an offset, so the show ends at 2 + 1 = 3. Without it, Show would
// have put the scale at the start value 0.
TEST_F(UITweenTest, ARelativeShowAddsToWhereTheElementIsAndSetsNoStartValue) {
    UITween* tween = ScaleElement("Star", "Star1");
    tween->isRelated = true;
    tween->transform()->setLocalScale({2, 2, 2});
    tween->Show();
    EXPECT_FLOAT_EQ(Scale(tween), 2);
    Frames(60);
    EXPECT_FLOAT_EQ(Scale(tween), 3);
}

// The show runs from frame 0 to 60 and the hide from 30 to 90; the checks stand at 61 and 91. The
// show's end chooses its chain by the element's state at that moment, which is hiding, so
// ShowOverNextIDToPlayer is not used. The chained element is itself started with a show, hence the
// count of shows.
TEST_F(UITweenTest, AHideDuringAShowRunsBesideItAndBothEndsStartTheHideChain) {
    UITween* tween = ScaleElement("Door", "OpenBusDoor");
    tween->useTweenOverCall = true;
    tween->ShowOverNextIDToPlayer = "AfterShow";
    tween->HideOverNextIDToPlayer = "AfterHide";
    TweenMessageProbe* afterShow = Probe(ScaleElement("A", "AfterShow"));
    TweenMessageProbe* afterHide = Probe(ScaleElement("B", "AfterHide"));
    tween->Show();
    Frames(30);
    tween->Hide();
    Frames(31);
    EXPECT_EQ(afterHide->shows, 1) << "the show's end found the element hiding";
    Frames(30);
    EXPECT_EQ(afterHide->shows, 2) << "and so did the hide's end";
    EXPECT_EQ(afterShow->shows, 0);
    EXPECT_FLOAT_EQ(Scale(tween), 0.5f);
}

// SetTarget comes in the same frame as Show, well inside the half-second delay. It ends the tween,
// but the message has its own delay and arrives about 30 frames later. The chain hangs on the
// completion step, which a jump leaves out.
TEST_F(UITweenTest, AJumpDuringAShowEndsItWithoutCompletionButKeepsItsMessage) {
    UITween* tween = ScaleElement("Star", "Star2");
    tween->showDelayTime = 0.5f;
    tween->useTweenOverCall = true;
    tween->ShowOverNextIDToPlayer = "Next";
    UITween* next = ScaleElement("Next", "Next");
    TweenMessageProbe* probe = Probe(tween);
    tween->Show();
    tween->SetTarget();
    EXPECT_FLOAT_EQ(Scale(tween), 1);
    EXPECT_FALSE(tween->isTweening);
    Frames(120);
    EXPECT_FLOAT_EQ(Scale(tween), 1);
    EXPECT_EQ(probe->shows, 1) << "the delayed message of the show still comes";
    EXPECT_FALSE(next->isShow) << "no completion step, so no chained tween";
}

// Two tweens of different types share one object, and each drives its own property: the rect's
// sizeDelta and the image's color.
TEST_F(UITweenTest, JumpsSetTheirValueForEveryType) {
    auto object = engine::GameObject::Create("Board");
    object->AddComponent<engine::Image>();
    auto* size = object->AddComponent<UITween>();
    size->tweenType = Type::uiRectTransfrom;
    size->showStartSize = {10, 10};
    size->showTargetSize = {200, 80};
    size->hideSize = {0, 0};
    auto* color = object->AddComponent<UITween>();
    color->tweenType = Type::uiColor;
    color->showTargetColor = engine::Color::red();
    auto* rect = object->GetComponent<engine::RectTransform>();
    auto* image = object->GetComponent<engine::Image>();

    size->SetTarget();
    color->SetTarget();
    ui_test::ExpectNear(rect->sizeDelta(), {200, 80}, "size at the show target");
    EXPECT_EQ(image->color, engine::Color::red());
    // isShow was set by SetTarget above, so flag and value part here: the flag stays true while
    // the size is back at 10 by 10.
    size->SetShow();
    ui_test::ExpectNear(rect->sizeDelta(), {10, 10}, "size at the show start");
    EXPECT_TRUE(size->isShow) << "a jump to the show start keeps the flags";
    size->SetHide();
    ui_test::ExpectNear(rect->sizeDelta(), {0, 0}, "size hidden");
    EXPECT_TRUE(size->isHide);
}

// A show of 0.25 s takes 15 frames, so 62 frames have room for starts near 0, 15, 30, 45 and 60.
// The bound is 4 because a replay may begin a little after the end before it.
TEST_F(UITweenTest, AChainToItsOwnNameReplaysTheShow) {
    UITween* tween = ScaleElement("Shake", "Shake");
    tween->showTime = 0.25f;
    tween->useTweenOverCall = true;
    tween->ShowOverNextIDToPlayer = "Shake";
    TweenMessageProbe* probe = Probe(tween);
    UITween::ShowTween("Shake");
    Frames(62);
    EXPECT_GE(probe->shows, 4);
    EXPECT_TRUE(tween->isTweening);
}

// Each flag starts a show of its own, so an element with both set sends two show messages within
// its first two frames.
TEST_F(UITweenTest, AutoPlayAndAutoPlayByNameBothStartTheShow) {
    UITween* tween = ScaleElement("Cover", "Cover");
    tween->autoPlay = true;
    tween->autoPlayThisID = true;
    TweenMessageProbe* probe = Probe(tween);
    Frames(2);
    EXPECT_EQ(probe->shows, 2);
    EXPECT_TRUE(tween->isTweening);
}

// A loop count of -1 has no last loop: ten seconds into a one-second show the element is still
// tweening, and the chain, which waits for completion, has not started.
TEST_F(UITweenTest, EndlessLoopsNeverComplete) {
    UITween* tween = ScaleElement("Icon", "tarpaShake");
    tween->showLoopTime = -1;
    tween->showLoopType = tween::LoopType::Yoyo;
    tween->useTweenOverCall = true;
    tween->ShowOverNextIDToPlayer = "Next";
    UITween* next = ScaleElement("Next", "Next");
    tween->Show();
    Frames(600);
    EXPECT_TRUE(UITween::GetIsTweening("tarpaShake"));
    EXPECT_FALSE(next->isShow);
}

// Plain has neither a RectTransform nor an Image, so its size and colour tweens have nothing to
// drive. Only Board's scale tween can make the group count as tweening at the end.
TEST_F(UITweenTest, AnElementWithoutItsComponentIsSkippedAndTheOthersAreServed) {
    auto plain = engine::GameObject::Create("Plain");
    auto* size = plain->AddComponent<UITween>();
    size->tweenType = Type::uiRectTransfrom;
    size->tweenName = "UpgradeBoard";
    auto* color = plain->AddComponent<UITween>();
    color->tweenType = Type::uiColor;
    color->tweenName = "UpgradeBoard";
    UITween* scale = ScaleElement("Board", "UpgradeBoard");
    UITween::ShowTween("UpgradeBoard");
    UITween::SetTweenHide("UpgradeBoard");
    EXPECT_FALSE(size->isTweening);
    EXPECT_FALSE(color->isTweening);
    EXPECT_FLOAT_EQ(Scale(scale), 0.5f);
    UITween::ShowTween("UpgradeBoard");
    EXPECT_TRUE(UITween::GetIsTweening("UpgradeBoard"));
}

// The list bounds the search, so outside stays at 1 although its name matches. With false as the
// last argument the name still filters within the list and second is left alone; with true it is
// set too. Both calls must pass over the null entry.
TEST_F(UITweenTest, TheArrayFormsWorkOnTheGivenElementsOnly) {
    UITween* first = ScaleElement("First", "Star1");
    UITween* second = ScaleElement("Second", "Star2");
    UITween* outside = ScaleElement("Outside", "Star1");
    UITween::Tweens given{first, second, nullptr};
    UITween::SetTweenHide("Star1", given, false);
    EXPECT_FLOAT_EQ(Scale(first), 0.5f);
    EXPECT_FLOAT_EQ(Scale(second), 1);
    EXPECT_FLOAT_EQ(Scale(outside), 1);
    UITween::SetTweenHide("", given, true);
    EXPECT_FLOAT_EQ(Scale(second), 0.5f);
}

} // namespace
