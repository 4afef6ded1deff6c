/*
 * Checks the tween component that moves one property of a UI object between a show start, a show
 * target and a hidden value, and that switches a root object on and off with it. MakeTween sets up
 * every property with the same three numbers, and Value reads back whichever one the type
 * animates, so a single test body serves all types. Show and Hide run over time and need frames to
 * finish, while SetShow, SetTarget and SetHide jump at once. Tweens are also reached by name
 * through a static registry, which the later tests change while it is being walked. The tweens
 * last one second, so 70 frames carry one past its end and 30 leave it midway.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/ui/widget/UITween.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::Orvane::Widget::UITween;
using Type = UITween::UITweenType;

// One case of the table: `name` labels both the game object and the failure trace.
struct Row {
    const char* name;
    Type type;
    // Without it the object lacks the component its type animates.
    bool withComponent;
};

class WidgetTweenTest : public ui_test::UiFixture {
protected:
    // A tween of `row`'s type moving from 0.2 (show start) to 1 (show target), hidden at 0.5, over one
    // second each way, with a separate root object.
    UITween* MakeTween(const Row& row, const std::string& tweenName = "Panel") {
        auto object = engine::GameObject::Create(row.name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        // Position, scale, rotation and size live on the RectTransform added above; the colour,
        // fill and gradient types need a graphic as well.
        if (row.withComponent &&
            (row.type == Type::uiColor || row.type == Type::FillAmount || row.type == Type::uiColorGradient)) {
            object->AddComponent<engine::Image>();
        }
        if (row.withComponent && row.type == Type::CanvasGroupAlpha) {
            object->AddComponent<engine::CanvasGroup>();
        }
        auto* tween = object->AddComponent<UITween>();
        tween->tweenType = row.type;
        tween->tweenName = tweenName;
        tween->showTime = 1;
        tween->hideTime = 1;
        Values(*tween, 0.2f, 1, 0.5f);
        // Each call replaces root_, so after a second MakeTween it refers to the newest tween's
        // root and no longer to the first one's.
        root_ = engine::GameObject::Create("Root");
        tween->rootTarget = root_;
        // Black to white makes the red channel equal to the position on the gradient: position 0.5
        // reads as red 0.5. Value relies on this.
        tween->colorGradient.SetKeys({{engine::Color{0, 0, 0, 1}, 0}, {engine::Color{1, 1, 1, 1}, 1}}, {{1, 0}});
        // The listeners add to counters shared by every tween of the test, so a test that builds
        // several must reset them to count one alone.
        tween->TweenStartEvent.AddListener([this] { ++starts_; });
        tween->TweenOverEvent.AddListener([this] { ++overs_; });
        return tween;
    }

    // Only the first component varies, except for angles, which use z. They are scaled by 50, so
    // 0.2, 1 and 0.5 become 10, 50 and 25 degrees, and Value divides by 50 again.
    static void Values(UITween& t, float start, float target, float hidden) {
        t.showStartPosition = {start, 0, 0};
        t.showTargetPosition = {target, 0, 0};
        t.hidePosition = {hidden, 0, 0};
        t.showStartScale = {start, 1, 1};
        t.showTargetScale = {target, 1, 1};
        t.hideScale = {hidden, 1, 1};
        t.showStartAngle = {0, 0, start * 50};
        t.showTargetAngle = {0, 0, target * 50};
        t.hideAngle = {0, 0, hidden * 50};
        t.showStartSize = {start, 1};
        t.showTargetSize = {target, 1};
        t.hideSize = {hidden, 1};
        t.showStartColor = {start, 0, 0, 1};
        t.showTargetColor = {target, 0, 0, 1};
        t.hideColor = {hidden, 0, 0, 1};
        t.startAlpha = start;
        t.showTargetAlpha = target;
        t.hideAlpha = hidden;
        t.startFillAmont = start;
        t.showTargetFillAmont = target;
        t.hideFillAmont = hidden;
        t.showStartColorGradient = start;
        t.showTargetColorGradient = target;
        t.hideColorGradient = hidden;
    }

    // The animated value on the scale of Values; the colour of a gradient tween stands for its position.
    static float Value(UITween& t) {
        switch (t.tweenType) {
        case Type::uiPosition:
            return t.GetPositionValue().x;
        case Type::uiScale:
            return t.GetScaleValue().x;
        case Type::uiRotate:
            return t.GetRotationValue().z / 50;
        case Type::uiRectTransfrom:
            return t.GetUiRectSizeValue().x;
        case Type::CanvasGroupAlpha:
            return t.AlphaValue();
        case Type::FillAmount:
            return t.FillAmountValue();
        case Type::uiColor:
        case Type::uiColorGradient:
            // Without a graphic there is no colour to read; -1 lies outside the range of the test
            // values and cannot match one by chance.
            return t.GetColorValue() ? t.GetColorValue()->r : -1;
        }
        return -1;
    }

    // A value of the live property that no state holds, to see that a step without the component leaves it.
    static void Scramble(UITween& t) {
        t.SetPositionValue({7, 0, 0});
        t.SetScaleValue({7, 1, 1});
        t.SetRotationValue({0, 0, 0});
        t.SetUiRectSizeValue({7, 1});
    }

    engine::Ref<engine::GameObject> root_;
    int starts_ = 0;
    int overs_ = 0;
};

// The last four rows repeat the types that need more than a RectTransform, this time without that
// component. A new type needs a row here and a case in Value, or Value returns -1 for it.
const Row kRows[] = {
    {"Position", Type::uiPosition, true},
    {"Scale", Type::uiScale, true},
    {"Rotate", Type::uiRotate, true},
    {"Size", Type::uiRectTransfrom, true},
    {"Color", Type::uiColor, true},
    {"Alpha", Type::CanvasGroupAlpha, true},
    {"Fill", Type::FillAmount, true},
    {"Gradient", Type::uiColorGradient, true},
    {"ColorWithoutGraphic", Type::uiColor, false},
    {"AlphaWithoutGroup", Type::CanvasGroupAlpha, false},
    {"FillWithoutImage", Type::FillAmount, false},
    {"GradientWithoutGraphic", Type::uiColorGradient, false},
};

TEST_F(WidgetTweenTest, EveryTypeShowsHidesAndJumpsWithItsRootAndEvents) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // The tweens of all rows share the name "Panel", so the scene is emptied and the counters
        // zeroed before the next row.
        engine::Engine::Reset();
        starts_ = overs_ = 0;
        UITween* tween = MakeTween(row);
        // No tween runs here, so no end event can follow and isTweening stays false, but the state
        // flags and the root must still change as for a normal show.
        if (!row.withComponent) {
            // Nothing to animate: the root, the flags and the start event still follow, the value stays.
            root_->SetActive(false);
            tween->Show();
            EXPECT_TRUE(root_->activeSelf());
            EXPECT_TRUE(tween->isShow);
            EXPECT_FALSE(tween->isTweening);
            EXPECT_FALSE(tween->waitForDestroyTweener.IsActive());
            Frames(70);
            EXPECT_EQ(starts_, 1);
            EXPECT_EQ(overs_, 0) << "no tween, no end";
            tween->SetHide();
            EXPECT_FALSE(root_->activeSelf()) << "a jump still gives the root its state";
            continue;
        }
        // The root starts inactive so that the check after Show proves the activation.
        root_->SetActive(false);
        tween->Show();
        EXPECT_TRUE(root_->activeSelf()) << "a show activates its root";
        EXPECT_NEAR(Value(*tween), 0.2f, 1e-3) << "from the show start";
        EXPECT_TRUE(tween->isShow && !tween->isHide && tween->isTweening);
        Frames(70);
        EXPECT_NEAR(Value(*tween), 1, 1e-3);
        EXPECT_FALSE(tween->isTweening);
        EXPECT_TRUE(root_->activeSelf()) << "shown: showActive";
        EXPECT_EQ(starts_, 1);
        EXPECT_EQ(overs_, 1);

        tween->Hide();
        EXPECT_TRUE(tween->isHide && !tween->isShow);
        Frames(70);
        EXPECT_NEAR(Value(*tween), 0.5f, 1e-3);
        EXPECT_FALSE(root_->activeSelf()) << "hidden: hideActive";
        EXPECT_EQ(starts_, 1) << "a hide has no start event";
        EXPECT_EQ(overs_, 2);

        tween->SetTarget();
        EXPECT_NEAR(Value(*tween), 1, 1e-3);
        EXPECT_TRUE(root_->activeSelf());
        // One start from the show plus two ends, from the show and the hide, make 3; the jump to
        // the target adds to neither.
        EXPECT_EQ(starts_ + overs_, 3) << "the target jump raises nothing";
        // This jump raises the start event, taking starts_ to 2, and the SetHide after it raises
        // the end event, taking overs_ to 3.
        tween->SetShow();
        EXPECT_NEAR(Value(*tween), 0.2f, 1e-3);
        EXPECT_TRUE(tween->isHide) << "the show start counts as hidden";
        EXPECT_FALSE(root_->activeSelf());
        EXPECT_EQ(starts_, 2);
        tween->SetHide();
        EXPECT_NEAR(Value(*tween), 0.5f, 1e-3);
        EXPECT_EQ(overs_, 3);
    }
}

TEST_F(WidgetTweenTest, AHideWithoutHideFromTargetGoesOnFromWhereTheShowIs) {
    UITween* tween = MakeTween({"Scale", Type::uiScale, true});
    // The flag is on by default, so the test has to clear it. The value is compared straight after
    // Hide with no frame between, which shows where the hide begins whatever easing is in use.
    tween->isHideFromTarget = false;
    tween->Show();
    Frames(30);
    float halfway = Value(*tween);
    tween->Hide();
    EXPECT_NEAR(Value(*tween), halfway, 1e-3);
}

TEST_F(WidgetTweenTest, TheOneShotActionAndTheRootBelongToTheLatestShowOrHide) {
    UITween* tween = MakeTween({"Scale", Type::uiScale, true});
    int actions = 0;
    tween->Show();
    Frames(30);
    // The action is set while the show is still running but before Hide, so it has to wait for the
    // hide. At the first check 72 frames have passed since the show began and 42 since the hide
    // did; at the second the hide has had 72.
    tween->OverCallBack = [&actions] { ++actions; };
    tween->Hide();
    Frames(42); // the overtaken show ends at 1 s
    EXPECT_EQ(actions, 0) << "the show's end is not the hide's";
    EXPECT_TRUE(root_->activeSelf()) << "nor does it give the root the hidden state early";
    Frames(30); // the hide ends at 1.5 s
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(root_->activeSelf());
    Frames(60);
    EXPECT_EQ(actions, 1) << "once";

    // An action that starts a show: the show stays marked as running and owns the root.
    tween->OverCallBack = [tween] { tween->Show(); };
    tween->Hide();
    Frames(70);
    EXPECT_TRUE(tween->isTweening);
    EXPECT_TRUE(root_->activeSelf());

    int hidden = 0;
    // Lets the show started by the action finish before the next hide begins.
    Frames(70);
    // The call starts the hide itself as well as taking the action, since no Hide precedes it.
    tween->PerformOnHideTweens([&hidden] { ++hidden; });
    Frames(30);
    EXPECT_EQ(hidden, 0);
    Frames(40);
    EXPECT_EQ(hidden, 1) << "the hide's action runs when it ends";
}

TEST_F(WidgetTweenTest, NothingReachesATweenDestroyedInItsShowDelay) {
    UITween* tween = MakeTween({"Scale", Type::uiScale, true});
    tween->showDelayTime = 1;
    engine::LogCapture log;
    tween->Show();
    Frames(30);
    // The destruction falls halfway into the one-second delay. The 120 frames after it would cover
    // the rest of the delay and the whole show, so a start or end event still pending would have
    // fired by then. The pointer is dead from here on, and the name lookup below goes through the
    // registry instead.
    engine::Object::Destroy(tween);
    Frames(120);
    EXPECT_EQ(starts_, 0);
    EXPECT_EQ(overs_, 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
    EXPECT_FALSE(UITween::GetIsTweening("Panel"));
}

TEST_F(WidgetTweenTest, TheStartEventCountsRealTimeWhileTheTweenWaitsForGameTime) {
    UITween* tween = MakeTween({"Scale", Type::uiScale, true});
    tween->ignoreTimeScale = false;
    tween->showDelayTime = 2;
    // With the scale at 0 only real time advances. 125 frames pass the two-second delay, so the
    // start event fires while the value stays at the show start.
    engine::Time::setTimeScale(0);
    tween->Show();
    Frames(125);
    EXPECT_EQ(starts_, 1);
    EXPECT_NEAR(Value(*tween), 0.2f, 1e-3) << "frozen game time holds the tween";
    // The scale is global engine state. The checks above are EXPECTs, which do not leave the test,
    // so this line is reached even when one fails.
    engine::Time::setTimeScale(1);
}

TEST_F(WidgetTweenTest, ByNameTheStateTestSkipsWhatIsAlreadyShown) {
    UITween* tween = MakeTween({"Scale", Type::uiScale, true});
    UITween::ShowTween("Panel", false);
    Frames(30);
    float halfway = Value(*tween);
    // isShow is set when a show begins, not when it ends, so a tween still on its way counts as
    // shown and is left alone.
    UITween::ShowTween("Panel", false);
    EXPECT_NEAR(Value(*tween), halfway, 1e-3) << "already shown";
    UITween::ShowTween("Panel", true);
    EXPECT_NEAR(Value(*tween), 0.2f, 1e-3) << "the test off restarts it";
    UITween::ShowTween("", true);
    EXPECT_FALSE(UITween::GetIsTweening(""));
    EXPECT_TRUE(UITween::GetIsTweening("Panel"));
}

TEST_F(WidgetTweenTest, AShowThatActivatesSameNamedTweensServesThemInTheSameCall) {
    UITween* opener = MakeTween({"Opener", Type::uiScale, true}, "Menu");
    auto holder = engine::GameObject::Create("Holder");
    opener->rootTarget = holder;
    holder->SetActive(false);
    auto child = engine::GameObject::Create("Child");
    // The order matters: the child goes under the inactive holder before it gets its tween, so
    // that tween is not yet active or registered when the show begins. Activating the holder, the
    // opener's root, registers it during the walk, and the same call must still reach it.
    child->transform()->SetParent(holder->transform());
    auto* inner = child->AddComponent<UITween>();
    inner->tweenName = "Menu";
    inner->tweenType = Type::uiScale;
    ASSERT_FALSE(inner->isShow);
    UITween::ShowTween("Menu", false);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(inner->isShow) << "registered while the walk went on";
}

TEST_F(WidgetTweenTest, AnInstanceLeavingMidWalkSkipsNoneAfterIt) {
    std::vector<UITween*> tweens;
    for (const char* name : {"A", "B", "C"}) {
        UITween* tween = MakeTween({name, Type::uiScale, true}, "Jump");
        // Hiding deactivates its own object, which takes it out of the registry.
        tween->rootTarget = tween->gameObject();
        tweens.push_back(tween);
    }
    UITween::SetTweenHide("Jump");
    for (UITween* tween : tweens) {
        EXPECT_TRUE(tween->isHide) << tween->name();
        EXPECT_FALSE(tween->gameObject()->activeSelf()) << tween->name();
    }
    // The registry keeps only tweens on active objects, so with all three hidden nothing is left
    // in it.
    EXPECT_TRUE(UITween::totalTweenList().empty());
}

TEST_F(WidgetTweenTest, TheOneInstanceFormsReportAMissingTween) {
    engine::LogCapture log;
    // The cast picks the overload for one instance, as a bare nullptr could also match other
    // forms.
    UITween::ShowTween(static_cast<UITween*>(nullptr), true);
    UITween::SetTweenHide(static_cast<UITween*>(nullptr));
    EXPECT_EQ(log.Count("Target Item is null. --> "), 2u);
    // The list holds one empty Ref; the count stays at the two messages of the calls above.
    UITween::ShowTween(UITween::Tweens{engine::Ref<UITween>()}, true);
    EXPECT_EQ(log.Count("Target Item is null. --> "), 2u) << "lists pass over missing entries in silence";
}

TEST_F(WidgetTweenTest, APrefabCopyTakesTheSettingsAndARootOfItsOwn) {
    UITween* source = MakeTween({"Source", Type::CanvasGroupAlpha, true});
    source->isHideFromTarget = false;
    source->rootTarget = source->gameObject();
    UITween* target = MakeTween({"Target", Type::uiScale, true});
    // The first argument receives, the second gives. The source's root is its own object, and the
    // target must end up with its own object in that role, or hiding the copy would switch off the
    // source.
    UITween::PaterConfigureFromPrefabTween(target, source);
    EXPECT_EQ(target->tweenType, Type::CanvasGroupAlpha);
    EXPECT_FLOAT_EQ(target->showTargetAlpha, 1);
    EXPECT_TRUE(target->isHideFromTarget) << "not copied";
    EXPECT_EQ(target->rootTarget.get(), target->gameObject());
}

} // namespace
