/*
 * Checks which object a pointer reaches and which events it then gets, in what order. Pointers are
 * driven in three ways: by the static Send functions, which act at once; through Input, which
 * takes effect when a frame runs; and by ExecuteEvents, which goes straight to one object. Buttons
 * add their names to a shared list and recorders write down their events, so tests can compare
 * whole sequences. Both lists keep growing, so a test clears them between steps.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::PointerEventData;
using ui_test::Vector2;

// Writes down every pointer event it gets.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
    ENGINE_COMPONENT(PointerRecorder, engine::Behaviour)
public:
    std::vector<std::string> events;
    // Gets one entry for each drag event, but clearing the events doesn't clear it.
    std::vector<Vector2> dragDeltas;
    // Copied while the end event is handled, because the data belongs to the caller and may change
    // afterwards.
    bool draggingAtEnd = false;

    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& data) override {
        events.push_back("drag");
        dragDeltas.push_back(data.delta);
    }
    void OnEndDrag(PointerEventData& data) override {
        events.push_back("end");
        draggingAtEnd = data.dragging;
    }
};

// Fails on every click, to show that an exception from one handler is logged and doesn't reach the
// sender or stop the other handlers.
class ThrowingClickHandler : public engine::Behaviour, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(ThrowingClickHandler, engine::Behaviour)
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

class EventSystemTest : public ui_test::UiFixture {
protected:
    // The base fixture is set up before the event system is made; each test then makes its own
    // canvases.
    void SetUp() override {
        UiFixture::SetUp();
        MakeEventSystem();
    }
    // Makes an image with a button on it that records its name when clicked. The name is captured
    // by value, because the parameter is gone when the click comes. The fixture is captured by
    // pointer, so the button must not be clicked after the fixture ends.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 corner, Vector2 size) {
        auto* image = MakeImage(name, parent, corner, size);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener([this, name] { clicked.push_back(name); });
        return button;
    }
    // Presses and releases at the same point, so the press can't turn into a drag.
    static void Click(Vector2 at) {
        engine::EventSystem::SendPointerDown(at);
        engine::EventSystem::SendPointerUp(at);
    }
    // Holds the names of clicked buttons in the order of their clicks.
    std::vector<std::string> clicked;
};

TEST_F(EventSystemTest, TheCanvasSortedOnTopTakesTheClickWhereCanvasesOverlap) {
    struct Case {
        int firstOrder;
        int secondOrder;
        Vector2 at;
        const char* expected;
    };
    const Case cases[] = {
        {0, 5, {250, 250}, "Second"}, // the higher sorting order is on top
        {5, 0, {250, 250}, "First"},  // whichever canvas was made first
        {3, 3, {250, 250}, "Second"}, // equal orders: the later canvas is on top
        {0, 5, {150, 150}, "First"},  // only the first canvas is there
        {0, 5, {350, 350}, "Second"},
    };
    // The canvases are made once and only their orders change between cases. The buttons cover 100
    // to 300 and 200 to 400 both ways, so 250 lies in both, 150 only in the first and 350 only in
    // the second.
    engine::Canvas* first = MakeCanvas("FirstCanvas");
    engine::Canvas* second = MakeCanvas("SecondCanvas");
    MakeButton("First", first->transform(), {100, 100}, {200, 200});
    MakeButton("Second", second->transform(), {200, 200}, {200, 200});
    for (const Case& each : cases) {
        // A new order counts from the next press; no frame has to run first.
        first->sortingOrder = each.firstOrder;
        second->sortingOrder = each.secondOrder;
        clicked.clear();
        Click(each.at);
        EXPECT_EQ(clicked, std::vector<std::string>{each.expected})
            << "orders " << each.firstOrder << " and " << each.secondOrder << " at " << each.at.x;
    }
    clicked.clear();
    Click({600, 600});
    EXPECT_TRUE(clicked.empty()) << "nothing under the pointer, no click";
}

TEST_F(EventSystemTest, CanvasGroupsAndRaycastTargetsDecideWhatTheClickReaches) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // Both buttons fill the same rectangle, and the one made later lies on top. The settings below
    // build on each other, so the order of the steps matters.
    engine::Button* below = MakeButton("Below", canvas->transform(), {100, 100}, {200, 200});
    engine::Button* above = MakeButton("Above", canvas->transform(), {100, 100}, {200, 200});
    auto* group = above->gameObject()->AddComponent<engine::CanvasGroup>();

    Click({150, 150});
    EXPECT_EQ(clicked, std::vector<std::string>{"Above"});

    clicked.clear();
    group->interactable = false;
    Click({150, 150});
    EXPECT_TRUE(clicked.empty()) << "a control that may not react still covers what is below";
    EXPECT_FALSE(above->IsInteractable());

    clicked.clear();
    // The group is still not interactable here, yet the press now passes through it to the lower
    // button.
    group->blocksRaycasts = false;
    Click({150, 150});
    EXPECT_EQ(clicked, std::vector<std::string>{"Below"}) << "a group that lets pointers through";

    clicked.clear();
    // Blocking is turned on again, so that only the image's own flag can explain why the press
    // passes.
    group->blocksRaycasts = true;
    above->GetComponent<engine::Image>()->raycastTarget = false;
    Click({150, 150});
    EXPECT_EQ(clicked, std::vector<std::string>{"Below"}) << "a graphic that is no raycast target";

    clicked.clear();
    // The upper image is still no raycast target, so the press reaches the lower button, which now
    // may not react.
    below->setInteractable(false);
    Click({150, 150});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAmongTheParents) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Button* button = MakeButton("Button", canvas->transform(), {100, 100}, {200, 100});
    // The child's corner counts from its parent's, so the icon covers 110 to 160 both ways and the
    // click at 120 lands on it, not on the bare button.
    MakeImage("Icon", button->transform(), {10, 10}, {50, 50});
    auto* recorder = canvas->gameObject()->AddComponent<PointerRecorder>();

    Click({120, 120});
    EXPECT_EQ(clicked, std::vector<std::string>{"Button"}) << "the icon's click goes up to its button";
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter"}))
        << "the canvas takes the enter (every object entered gets one) but not the press the button took";
}

TEST_F(EventSystemTest, APressBecomesADragOnlyPastTheThreshold) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* recorder =
        MakeImage("Target", canvas->transform(), {100, 100}, {200, 200})->gameObject()->AddComponent<PointerRecorder>();
    engine::EventSystem::SendPointerDown({150, 150}, 0);
    // Five pixels each way is about 7.1 in a straight line, which is still short of a drag.
    engine::EventSystem::SendPointerMove({155, 155}, 0);
    engine::EventSystem::SendPointerUp({155, 155}, 0);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}))
        << "a finger that moved 7 pixels taps";

    recorder->events.clear();
    engine::EventSystem::SendPointerDown({150, 150}, 1);
    // Six pixels from the press is too little, so this move leaves no event.
    engine::EventSystem::SendPointerMove({156, 150}, 1);
    // Now the pointer is 10 pixels from where it was pressed. This one move gives both the begin
    // and the first drag.
    engine::EventSystem::SendPointerMove({160, 150}, 1);
    engine::EventSystem::SendPointerMove({170, 160}, 1);
    engine::EventSystem::SendPointerUp({170, 160}, 1);
    // The release still clicks, because the same object took the press and the drag. The click
    // comes after the up and before the end of the drag.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click", "end", "exit"}));
    ASSERT_EQ(recorder->dragDeltas.size(), 2u);
    ui_test::ExpectNear(recorder->dragDeltas[1], {10, 10}, "the drag reports the step");
    // The drag still counts as going on while its end is being reported.
    EXPECT_TRUE(recorder->draggingAtEnd);
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheButtonsClick) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* area =
        MakeImage("Area", canvas->transform(), {0, 0}, {600, 600})->gameObject()->AddComponent<PointerRecorder>();
    // The button handles presses but not drags, so the press goes to it and the drag to the area
    // around it.
    MakeButton("Button", area->transform(), {100, 100}, {100, 100});
    engine::EventSystem::SendPointerDown({150, 150});
    // 25 pixels is past the threshold, so the drag starts here.
    engine::EventSystem::SendPointerMove({150, 175});
    // This is back within 10 pixels of the press and still over the button, but a drag once begun
    // goes on and the click stays cancelled.
    engine::EventSystem::SendPointerMove({150, 160});
    engine::EventSystem::SendPointerUp({150, 160});
    EXPECT_TRUE(clicked.empty()) << "the drag of the area took the press over";
    // The area sees no down, up or click, since the press belonged to the button.
    EXPECT_EQ(area->events, (std::vector<std::string>{"enter", "begin", "drag", "drag", "end"}));
}

TEST_F(EventSystemTest, TouchesAndTheMouseFromInputDriveTheEventsEachFrame) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    MakeButton("Button", canvas->transform(), {100, 100}, {100, 100});
    auto* recorder =
        MakeImage("Hover", canvas->transform(), {500, 100}, {100, 100})->gameObject()->AddComponent<PointerRecorder>();
    Frames(1);

    // Input only takes note of the touch; the event system acts on it in the next frame. The touch
    // therefore needs one frame after its start and another after its end.
    engine::Input::BeginTouch(0, {150, 150});
    Frames(1);
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverGameObject(0));
    engine::Input::EndTouch(0);
    Frames(1);
    EXPECT_EQ(clicked, std::vector<std::string>{"Button"}) << "a tap clicks";
    // The extra frames give a leftover pointer the chance to cause a late event.
    Frames(2);
    EXPECT_TRUE(recorder->events.empty()) << "the pointer left where the finger lifted is no hover";

    // The hover image covers x 500 to 600, so 550 is inside it and 700 outside.
    engine::Input::MoveMouse({550, 150});
    Frames(1);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"enter"}) << "a moved mouse hovers";
    engine::Input::MoveMouse({700, 150});
    Frames(1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(EventSystemTest, EventsSentStraightToAnObjectReachItsEnabledHandlers) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Button* button = MakeButton("Button", canvas->transform(), {100, 100}, {100, 100});
    // The recorder is added after the throwing handler, so with handlers called in the order they
    // were added, its click shows that the call went on past the exception.
    button->gameObject()->AddComponent<ThrowingClickHandler>();
    auto* recorder = button->gameObject()->AddComponent<PointerRecorder>();
    // The data keeps its defaults: the target is named directly, so no position is needed to find
    // it.
    PointerEventData data;
    engine::LogCapture log;

    // The result is true although one of the handlers threw.
    EXPECT_TRUE(engine::ExecuteEvents::Execute(button->gameObject(), data, engine::ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(clicked, std::vector<std::string>{"Button"});
    EXPECT_EQ(recorder->events, std::vector<std::string>{"click"}) << "a throwing handler does not stop the others";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "handler broke"));

    // All three click handlers have to be disabled, since a single enabled one would make the call
    // return true.
    button->setEnabled(false);
    recorder->setEnabled(false);
    button->gameObject()->GetComponent<ThrowingClickHandler>()->setEnabled(false);
    EXPECT_FALSE(
        engine::ExecuteEvents::Execute(button->gameObject(), data, engine::ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(clicked.size(), 1u) << "disabled components take no events";
}

TEST_F(EventSystemTest, SendingWithoutAnEventSystemIsReported) {
    // The event system has to be gone before the next lines, because no frame runs in between.
    engine::Object::DestroyImmediate(engine::EventSystem::current()->gameObject());
    // The capture must exist before the press is sent, or it would miss the error.
    engine::LogCapture log;
    engine::EventSystem::SendPointerDown({10, 10});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no enabled event system"));
}

} // namespace
