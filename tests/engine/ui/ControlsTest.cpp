/*
 * Works toggles, an input field and a slider through simulated pointer events, and checks both
 * their state and the changes they report. The fixture first makes an event system and a canvas;
 * each test then adds its controls and listeners that record into local lists. The event system
 * handles a sent press or release at once, so no frame has to run between a click and its checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using ui_test::Vector2;

class ControlsTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    static void Click(Vector2 at) {
        engine::EventSystem::SendPointerDown(at);
        engine::EventSystem::SendPointerUp(at);
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndReportsOnlyRealChanges) {
    auto* group = canvas->gameObject()->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x 100, 200 and 300 and are 50 wide, so a click at 225, 125 hits the
        // middle of the second.
        auto* image = MakeImage("Toggle" + std::to_string(i), canvas->transform(), {100.0f + 100 * i, 100}, {50, 50});
        auto* toggle = image->gameObject()->AddComponent<engine::Toggle>();
        toggle->graphic = MakeImage("Check", image->transform(), {10, 10}, {30, 30});
        toggle->setGroup(group);
        // The index is captured by value, because the loop variable is gone by the time a click
        // calls the listener; the list is captured by reference and must outlive the clicks.
        toggle->onValueChanged.AddListener(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(toggle);
    }
    // The group picks its first toggle by the end of this frame. Anything reported up to then is
    // cleared below, so that only the click counts.
    Frames(1);
    EXPECT_TRUE(toggles[0]->isOn()) << "a group that may not be all off turns its first toggle on";
    EXPECT_EQ(toggles[1]->graphic->controlAlpha(), 0) << "an off toggle hides its check mark";

    heard.clear();
    Click({225, 125});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The toggle switched off reports before the one switched on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 off", "1 on"}));

    heard.clear();
    Click({225, 125});
    EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
    EXPECT_TRUE(heard.empty()) << "and nothing is reported, since nothing changed";

    // With this set, the same click that did nothing before turns the last toggle off.
    group->allowSwitchOff = true;
    Click({225, 125});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(heard, std::vector<std::string>{"1 off"});
}

TEST_F(ControlsTest, InputFieldEditsWhileFocusedAndEndsWhenThePointerGoesElsewhere) {
    auto* field = MakeImage("Field", canvas->transform(), {100, 100}, {200, 40})
                      ->gameObject()
                      ->AddComponent<engine::InputField>();
    auto* shown = MakeBox("Shown", field->transform(), {0, 0}, {200, 40})->gameObject()->AddComponent<engine::Text>();
    // The text covers the whole field, so it is kept from taking the press in the field's place.
    shown->raycastTarget = false;
    field->textComponent = shown;
    field->characterLimit = 5;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
    field->onValueChanged.AddListener([&changes](std::string text) { changes.push_back(text); });
    field->onEndEdit.AddListener([&ended](std::string text) { ended.push_back(text); });

    Click({150, 120});
    EXPECT_TRUE(field->isFocused());
    // The limit cuts the text to five characters before it is shown or reported, so listeners
    // never hear the full word.
    field->setText("Parking");
    EXPECT_EQ(field->text(), "Parki");
    EXPECT_EQ(shown->text(), "Parki");
    EXPECT_EQ(changes, std::vector<std::string>{"Parki"});

    // Nothing lies at this point; the press alone takes the focus away and ends the edit, which is
    // reported once with the final text.
    Click({600, 600});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Parki"});
}

TEST_F(ControlsTest, SliderFollowsThePointerAlongItsArea) {
    // The area runs from x 100 to 300, and the pointer's place along it sets the value.
    engine::RectTransform* area = MakeImage("Slider", canvas->transform(), {100, 100}, {200, 20})->rectTransform();
    auto* slider = area->gameObject()->AddComponent<engine::Slider>();
    slider->setHandleRect(MakeRect("Handle", area, {0, 0}, {0, 1}, {0, 0}, {10, 0}));
    slider->setMaxValue(70);
    slider->setWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float value) { values.push_back(value); });

    // 50 of 200 pixels is a quarter, and a quarter of 70 is 17.5, which becomes 18.
    engine::EventSystem::SendPointerDown({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 18) << "a quarter of the way, in whole numbers";
    engine::EventSystem::SendPointerMove({400, 110});
    engine::EventSystem::SendPointerUp({400, 110});
    EXPECT_FLOAT_EQ(slider->value(), 70) << "past the end it holds at the maximum";
    // The release at the same place adds no third report.
    EXPECT_EQ(values, (std::vector<float>{18, 70}));
    // At the maximum the handle's position is the right end of the area, 100 + 200.
    EXPECT_NEAR(slider->handleRect()->position().x, 300, 1e-3) << "the handle sits at the value";
}

} // namespace
