/*
 * Loads UI scenes from JSON text and checks that the components come out configured, linked and
 * working together. The large scene is loaded once and then taken through a chain of steps:
 * layout, a click, a turn of the screen, a new reference resolution and a copy of the whole
 * canvas. Each step starts from the state the one before it left, so their order matters. A
 * second, broken scene shows that a bad value stops the load.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using ui_test::ExpectNear;
using ui_test::Vector2;

// Objects name their parent by id, and fields point to other objects by "ref", with a component
// type where one is needed. Some references run ahead, such as Play's button calling the Toggle of
// object 4, so links can be resolved only once the later objects exist. The tests look objects up
// by name, so names must stay unique. Some entries leave things out on purpose to exercise
// defaults: Grid's padding has no right or bottom, and Check has no rect.
const char* kMenu = R"({"objects": [
  {"id": 1, "name": "Canvas", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [0, 0]},
   "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 3}},
                  {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                      "referenceResolution": [640, 360], "matchWidthOrHeight": 0.5}},
                  {"type": "CanvasGroup", "fields": {"alpha": 0.8}},
                  {"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}]},
  {"id": 2, "name": "Grid", "parent": 1,
   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 10], "offsetMax": [-10, -10]},
   "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [100, 50], "spacing": [10, 10],
                   "padding": {"left": 5, "top": 5}, "constraint": "FixedColumnCount", "constraintCount": 2,
                   "childAlignment": "UpperLeft"}}]},
  {"id": 3, "name": "Play", "parent": 2, "rect": {},
   "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 1]}},
                  {"type": "Button", "fields": {"targetGraphic": {"ref": 3, "component": "Image"},
                   "onClick": {"calls": [{"target": {"ref": 4, "component": "Toggle"}, "op": "setIsOn", "argument": true}]}}}]},
  {"id": 4, "name": "Sound", "parent": 2, "rect": {},
   "components": [{"type": "Image"},
                  {"type": "Toggle", "fields": {"isOn": false, "graphic": {"ref": 5, "component": "Image"},
                                                "group": {"ref": 1, "component": "ToggleGroup"}}}]},
  {"id": 5, "name": "Check", "parent": 4, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
  {"id": 6, "name": "Title", "parent": 1, "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 40]},
   "components": [{"type": "Text", "fields": {"text": "<b>Park</b>", "fontSize": 20, "alignment": "MiddleCenter",
                                              "fontStyle": "Bold", "richText": true, "color": [1, 1, 1], "raycastTarget": false}}]},
  {"id": 7, "name": "List", "parent": 1, "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100]},
   "components": [{"type": "Image"}, {"type": "RectMask2D"},
                  {"type": "ScrollRect", "fields": {"content": {"ref": 8}, "horizontal": false, "movementType": "Clamped",
                   "inertia": false, "verticalScrollbar": {"ref": 9, "component": "Scrollbar"}}}]},
  {"id": 8, "name": "Items", "parent": 7, "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 300]},
   "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childForceExpandHeight": false}}]},
  {"id": 9, "name": "Bar", "parent": 7, "rect": {"anchorMin": [1, 0], "anchorMax": [1, 1], "sizeDelta": [10, 0]},
   "components": [{"type": "Scrollbar", "fields": {"direction": "BottomToTop", "handleRect": {"ref": 10}, "size": 0.5}}]},
  {"id": 10, "name": "Handle", "parent": 9, "rect": {"sizeDelta": [0, 0]}},
  {"id": 11, "name": "EventSystem", "components": [{"type": "EventSystem", "fields": {"pixelDragThreshold": 12}}]},
  {"id": 12, "name": "Name", "parent": 1, "rect": {},
   "components": [{"type": "Image"}, {"type": "InputField", "fields": {"text": "Driver", "characterLimit": 4,
                                                                       "textComponent": {"ref": 13, "component": "Text"}}}]},
  {"id": 13, "name": "NameText", "parent": 12, "rect": {}, "components": [{"type": "Text"}]},
  {"id": 14, "name": "Volume", "parent": 1, "rect": {},
   "components": [{"type": "Slider", "fields": {"value": 35, "minValue": 0, "maxValue": 70, "wholeNumbers": true}}]},
  {"id": 15, "name": "Row", "parent": 1, "rect": {},
   "components": [{"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 2, "right": 2, "top": 1, "bottom": 1},
                   "spacing": 3, "childControlWidth": false}},
                  {"type": "LayoutElement", "fields": {"minWidth": 30, "minHeight": 20}},
                  {"type": "RawImage", "fields": {"uvRect": [0, 0, 1, 1]}}]},
  {"id": 16, "name": "Overlay", "parent": 1, "rect": {}, "components": [{"type": "Mask", "fields": {"showMaskGraphic": false}}]}
]})";

class UiSceneTest : public ui_test::UiFixture {
protected:
    // Gives null both when no object has the name and when the object lacks the component. Most
    // callers use the result directly, so a renamed object in the scene text ends in a null access
    // and not in a failed expectation.
    template <class T> T* Find(const char* name) {
        auto object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(UiSceneTest, ASceneOfRectObjectsAndUiComponentsLoadsAndWorks) {
    WriteScenes({{"Menu", kMenu}});
    // Capturing starts before the load, so that warnings from reading the scene count as well as
    // those of the first frame.
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Menu");
    Frames(1);
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }

    auto* canvas = Find<engine::Canvas>("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Both ratios are 2, 1280 / 640 and 720 / 360, so the match setting plays no part yet.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2) << "1280 x 720 against 640 x 360";
    ExpectNear(canvas->rectTransform()->rect().size(), {640, 360}, "the canvas fills the screen in its units");

    auto* play = Find<engine::RectTransform>("Play");
    auto* sound = Find<engine::RectTransform>("Sound");
    ExpectNear(play->rect().size(), {100, 50}, "a grid cell");
    // The sums are in canvas units and doubled by the scale: 10 of margin and 5 of padding give 30
    // pixels from the left and from the top.
    ExpectNear(Vector2(play->GetWorldCorners()[1]), {2 * (10 + 5), 720 - 2 * (10 + 5)},
               "the first cell under the margin and the padding, in screen pixels");
    // A column is 100 wide plus 10 of spacing, again doubled.
    EXPECT_NEAR(sound->position().x - play->position().x, 2 * 110, 1e-3) << "the next cell along";
    EXPECT_NE(Find<engine::RectTransform>("Check"), nullptr) << "an image brings its rect transform";

    auto* toggle = Find<engine::Toggle>("Sound");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->group(), Find<engine::ToggleGroup>("Canvas"));
    // Play's position is its centre, and its world coordinates serve directly as screen
    // coordinates for the pointer.
    Vector2 centre = Vector2(play->position());
    // Press and release at the same point make a click, and the toggle is checked without a frame
    // in between. The path runs from the button through the call bound in the scene to the toggle
    // on another object.
    engine::EventSystem::SendPointerDown(centre);
    engine::EventSystem::SendPointerUp(centre);
    EXPECT_TRUE(toggle->isOn()) << "the button's bound call turned the toggle on";
    EXPECT_FLOAT_EQ(toggle->graphic->controlAlpha(), 1);

    EXPECT_EQ(Find<engine::Text>("Title")->displayedText(), "Park");
    // The scene gives "Driver" with a limit of 4. The cut text has to reach the linked Text
    // component too, which the next check reads.
    EXPECT_EQ(Find<engine::InputField>("Name")->text(), "Driv") << "the character limit holds";
    EXPECT_EQ(Find<engine::Text>("NameText")->text(), "Driv");
    // The scene lists value ahead of minValue and maxValue, so keeping it at once would clamp it
    // to whatever range held before.
    EXPECT_FLOAT_EQ(Find<engine::Slider>("Volume")->value(), 35) << "the range is read before the value is kept";
    auto* scroll = Find<engine::ScrollRect>("List");
    EXPECT_EQ(scroll->verticalScrollbar(), Find<engine::Scrollbar>("Bar"));
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
    EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold, 12);
    // Row's parent is the canvas, which has no layout group, so Row's own minimum width of 30 does
    // not resize it.
    EXPECT_FLOAT_EQ(Find<engine::RectTransform>("Row")->rect().width, 100) << "no group places the row";

    // The ratios now differ: 720 / 640 = 1.125 and 1280 / 360 = 3.556. Blended evenly as a
    // geometric mean they give the square root of 4, which is 2; a plain average would give about
    // 2.34.
    engine::Screen::SetResolution(720, 1280);
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2) << "turned to portrait, the blend of both ratios";
    ExpectNear(canvas->rectTransform()->rect().size(), {360, 640}, "the canvas turned with the screen");
    canvas->GetComponent<engine::CanvasScaler>()->setReferenceResolution({720, 1280});
    // Read without stepping a frame, so the setter itself has to update the scale.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1) << "a new reference resolution applies at once";
    {
        // A capture of its own counts just the errors of the bad resolution. The zero width must
        // leave the last good scale of 1 in force.
        engine::LogCapture errors;
        canvas->GetComponent<engine::CanvasScaler>()->setReferenceResolution({0, 1280});
        Frames(2);
        EXPECT_EQ(errors.Count("needs a positive width and height"), 1u) << "reported once, not every frame";
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    }
    // Puts back the screen and reference the scene was loaded with, so that the copy is laid out
    // at scale 2 like the original.
    engine::Screen::SetResolution(1280, 720);
    canvas->GetComponent<engine::CanvasScaler>()->setReferenceResolution({640, 360});

    auto copy = engine::Object::Instantiate(canvas->gameObject());
    Frames(1);
    // Searched by path below the copy, because a search by name could find the original Play.
    auto* copiedPlay = copy->transform()->Find("Grid/Play");
    ASSERT_NE(copiedPlay, nullptr);
    ExpectNear(Vector2(copiedPlay->position()), Vector2(play->position()), "a copy of the canvas lays out the same");
    // The call bound in the scene text has to be copied along with the button.
    EXPECT_EQ(copiedPlay->gameObject()->GetComponent<engine::Button>()->onClick.GetPersistentEventCount(), 1);
}

// The second anchorMin entry is a string where a number belongs. The error must name the field,
// and the object must not appear at all, not even with a default rectangle.
TEST_F(UiSceneTest, BadValuesAreReportedAndLoadNothing) {
    WriteScenes({{"Broken", R"({"objects": [
      {"id": 1, "name": "Canvas", "rect": {"anchorMin": [0, "left"]}, "components": [{"type": "Canvas"}]}]})"}});
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Broken");
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "anchorMin"));
    EXPECT_FALSE(engine::GameObject::Find("Canvas"));
}

} // namespace
