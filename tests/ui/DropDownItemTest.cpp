/*
 * Builds a complete drop-down by hand and checks its layout, selection, rebuilding, folding and
 * enumeration support. SetUp wires up the parts that the component expects in its fields:
 * backdrop, value box, arrow, options container and option template. Each test then calls Init to
 * fill the list before it selects, folds or measures, and reads the options back through
 * LiveOptions. A listener counts value changes and records what the box showed at that moment.
 * Layout and selection are checked without running frames, while folding and the removal of
 * options need them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "src/ui/DropDownItem.h"
#include "src/ui/widget/WidgetName.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::DropDownItem;
using parkgame::DropDownItemElement;
using Direction = DropDownItem::DropDownDirction;
using Name = parkgame::Orvane::Widget::WidgetName;
using ui_test::ExpectNear;

// A drop-down of a 100 x 30 box with 100 x 20 options, under a canvas beside another element.
class DropDownItemTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas("Canvas");
        // Before and After give the drop-down a place in the middle of the canvas, so a return to
        // the wrong sibling index would show.
        MakeBox("Before", canvas_->transform(), {0, 0}, {10, 10});
        engine::RectTransform* root = MakeBox("DropDown", canvas_->transform(), {100, 100}, {100, 30});
        MakeBox("After", canvas_->transform(), {0, 0}, {10, 10});
        dropDown_ = root->gameObject()->AddComponent<DropDownItem>();
        engine::RectTransform* backdrop = MakeRect("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        dropDown_->menuBgMask = backdrop;
        dropDown_->selectValue = Element("Box", root, {100, 30});
        dropDown_->foldArrowFlag = MakeRect("Arrow", root, {1, 0.5f}, {1, 0.5f}, {0, 0}, {10, 10});
        // Starts with no height; Init sizes it from the box and the number of options.
        dropDown_->itemButtonRoot = MakeRect("Options", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {100, 0});
        dropDown_->itemPrefab = Element("Template", dropDown_->itemButtonRoot.get(), {100, 20});
        // The text is read inside the event to show whether the box is updated before or after the
        // listeners are told.
        dropDown_->ValueChangeEvent.AddListener([this](DropDownItem* changed) {
            ++changes_;
            boxTextAtChange_ = changed->selectValue->text();
        });
    }

    // Text and check image are assigned by hand, as the element needs both to show its value and
    // its state.
    DropDownItemElement* Element(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
        engine::RectTransform* rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* element = rect->gameObject()->AddComponent<DropDownItemElement>();
        element->elementText = MakeRect(name + "Text", rect, {0, 0}, {1, 1}, {0, 0}, {0, 0})
                                   ->gameObject()
                                   ->AddComponent<engine::Text>();
        element->checkImage = MakeImage(name + "Check", rect, {0, 0}, {5, 5});
        return element;
    }

    // Skips destroyed and inactive entries, since itemButtons may still hold options dropped by a
    // rebuild. The list is made anew on each call, so call it again after Init.
    std::vector<DropDownItemElement*> LiveOptions() const {
        std::vector<DropDownItemElement*> live;
        for (const auto& option : dropDown_->itemButtons) {
            if (option && option->gameObject()->activeSelf()) {
                live.push_back(option.get());
            }
        }
        return live;
    }

    engine::Canvas* canvas_ = nullptr;
    DropDownItem* dropDown_ = nullptr;
    int changes_ = 0;
    std::string boxTextAtChange_;
};

TEST_F(DropDownItemTest, UpwardsTheOptionsStackAboveTheBox) {
    // Set before Init, which lays the options out in this direction.
    dropDown_->direction = Direction::Up;
    dropDown_->Init({"A", "B", "C"}, "B");
    engine::RectTransform* container = dropDown_->itemButtonRoot.get();
    // The box's 30 and three options of 20 make 90.
    EXPECT_FLOAT_EQ(container->rect().height, 90);
    ExpectNear(container->pivot(), {0.5f, 0}, "pinned at its bottom centre");
    ASSERT_EQ(LiveOptions().size(), 3u);
    for (int index = 0; index < 3; ++index) {
        // The first option starts above the box at 30, the others follow at 50 and 70.
        EXPECT_FLOAT_EQ(LiveOptions()[index]->elementRect()->anchoredPosition().y, 30 + 20 * index);
    }
    EXPECT_EQ(LiveOptions()[0]->gameObject()->name(), "A");
    EXPECT_EQ(dropDown_->selectValue->text(), "B");
    EXPECT_TRUE(LiveOptions()[1]->isOn());
    EXPECT_FALSE(LiveOptions()[0]->isOn());

    // Lays out the existing options again without another Init. The width is 100 + 3 * 100 = 400,
    // and the third option lies at -(100 + 2 * 100) = -300.
    dropDown_->UpdateSizeInfo(Direction::Left);
    EXPECT_FLOAT_EQ(container->rect().width, 400) << "the box's width and three options' widths";
    EXPECT_FLOAT_EQ(LiveOptions()[2]->elementRect()->anchoredPosition().x, -300);
}

TEST_F(DropDownItemTest, SettingTheValueTellsTheListenersOfChangesOnly) {
    // Choosing the starting value raises no event.
    dropDown_->Init({"A", "B"}, "A");
    EXPECT_EQ(changes_, 0) << "a selection in the list";
    engine::LogCapture log;
    struct Case {
        const char* value;
        std::string after;
        int changes;
    };
    // The cases build on each other and the count is a running total. Setting A again is no change
    // and B is the first; Z is not in the list, so it logs an error but still counts as a change
    // from B.
    for (const Case& c : {Case{"A", "A", 0}, Case{"B", "B", 1}, Case{"Z", "", 2}, Case{"", "", 2}}) {
        dropDown_->setValue(c.value);
        EXPECT_EQ(dropDown_->Value(), c.after) << c.value;
        EXPECT_EQ(changes_, c.changes) << c.value;
    }
    // The last event was the one for Z, and the box still showed B then. A listener should read
    // Value rather than the box.
    EXPECT_EQ(boxTextAtChange_, "B") << "the event comes before the box shows the new text";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DropDown didn't have a selection of Value(Z)"));

    // Toggling an option must select its value just as setValue does.
    dropDown_->OnElementToggle(LiveOptions()[1]);
    EXPECT_EQ(dropDown_->Value(), "B");
    EXPECT_TRUE(LiveOptions()[1]->isOn());
}

TEST_F(DropDownItemTest, RebuildsDropSurplusOptionsAndAddUncheckedCopies) {
    dropDown_->Init({"A", "B", "C"}, "A");
    DropDownItemElement* first = LiveOptions()[0];
    dropDown_->Init({"X"}, "X");
    // Dropped options go away only after a frame.
    Frames(1);
    ASSERT_EQ(LiveOptions().size(), 1u);
    EXPECT_EQ(LiveOptions()[0], first) << "options are reused";
    dropDown_->Init({"X", "Y", "Z"}, "X");
    ASSERT_EQ(LiveOptions().size(), 3u);
    // New options are copies, and none may take over the check mark of the selected X.
    EXPECT_FALSE(LiveOptions()[2]->isOn());
    EXPECT_FALSE(LiveOptions()[2]->checkImage->enabled());

    engine::LogCapture log;
    dropDown_->Init(std::vector<std::string>{}, "X");
    Frames(1);
    EXPECT_TRUE(LiveOptions().empty());
    // 30 + 0 * 20: with no options only the box counts.
    EXPECT_FLOAT_EQ(dropDown_->itemButtonRoot->rect().height, 30) << "the box's length alone";
    EXPECT_EQ(dropDown_->Value(), "");
    EXPECT_TRUE(log.Contains("didn't have a selection of Value(X)"));
}

TEST_F(DropDownItemTest, FoldingTakesHalfASecondPerUnitAndComesHome) {
    dropDown_->Init({"A", "B"}, "A");
    // Parent and index are noted before opening, as opening moves the drop-down to the end of the
    // canvas, where it is drawn over its siblings.
    engine::Transform* home = dropDown_->transform()->parent();
    int index = dropDown_->transform()->GetSiblingIndex();
    dropDown_->ToggleFold(false);
    EXPECT_TRUE(dropDown_->menuBgMask->gameObject()->activeSelf());
    EXPECT_EQ(dropDown_->transform()->GetSiblingIndex(), canvas_->transform()->childCount() - 1) << "lifted";
    // At 60 frames a second, half a second is 30 frames: after 27 the scale is still short of 1,
    // and after 32 it must have arrived.
    Frames(27);
    EXPECT_LT(dropDown_->itemButtonRoot->localScale().y, 1);
    EXPECT_LT(dropDown_->foldArrowFlag->localEulerAngles().z, 1);
    Frames(5);
    EXPECT_NEAR(dropDown_->itemButtonRoot->localScale().y, 1, 1e-4);
    EXPECT_NEAR(dropDown_->foldArrowFlag->localEulerAngles().z, 0, 1e-3);

    // Folding puts the hierarchy back at once: no frame runs before parent, index and backdrop are
    // checked.
    dropDown_->ToggleFold();
    EXPECT_EQ(dropDown_->transform()->parent(), home);
    EXPECT_EQ(dropDown_->transform()->GetSiblingIndex(), index);
    EXPECT_EQ(dropDown_->menuBgMask->transform()->parent(), dropDown_->transform());
    EXPECT_FALSE(dropDown_->menuBgMask->gameObject()->activeSelf());

    // With equal rotations the turn covers no angle, so its duration is zero. The arrow must still
    // stand at 90 after one frame.
    dropDown_->unfoldArrowRotation = dropDown_->foldArrowRotation;
    dropDown_->ToggleFold(false);
    Frames(1);
    EXPECT_NEAR(dropDown_->foldArrowFlag->localEulerAngles().z, 90, 1e-3) << "nothing to turn, no time";
}

TEST_F(DropDownItemTest, ABackdropHoldingTheDropDownStillBringsItHome) {
    engine::RectTransform* backdrop = dropDown_->menuBgMask.get();
    engine::Transform* home = dropDown_->transform()->parent();
    // The backdrop has to leave the drop-down first; otherwise the drop-down would become the
    // child of its own child.
    backdrop->SetParent(home, false);
    dropDown_->transform()->SetParent(backdrop, false);
    dropDown_->Init({"A"}, "A");
    // Here the backdrop is the parent, the reverse of the usual arrangement. Opening and folding
    // must bring both back to their own parents without assuming which one holds the other.
    dropDown_->ToggleFold(false);
    dropDown_->ToggleFold(true);
    EXPECT_EQ(dropDown_->transform()->parent(), backdrop);
    EXPECT_EQ(backdrop->parent(), home);
}

TEST_F(DropDownItemTest, EnumerationNamesFillTheListAndParseBack) {
    // The names come in the order of the enumeration and are spelled exactly as its identifiers.
    EXPECT_EQ(DropDownItem::GetEnumStringList<Name>(),
              (std::vector<std::string>{"TopBar", "ShopPanle", "SettingPanel", "DailyPanel", "LevelSelectPanel",
                                        "None"}));
    // Given a single value, Init lists the whole enumeration and selects that value.
    dropDown_->Init(Name::DailyPanel);
    EXPECT_EQ(dropDown_->GetEnumValue<Name>(), Name::DailyPanel);
    // This form fills several drop-downs at once and skips the null one. The list keeps the order
    // given, None before TopBar, not that of the enumeration.
    DropDownItem::Init(std::vector<Name>{Name::None, Name::TopBar}, Name::TopBar, {dropDown_, nullptr});
    EXPECT_EQ(dropDown_->itemList, (std::vector<std::string>{"None", "TopBar"}));

    // Added straight to the list, so that setValue accepts a text that is no name of the
    // enumeration.
    dropDown_->itemList.push_back("Nope");
    dropDown_->setValue("Nope");
    engine::LogCapture log;
    // Given a value beforehand to show that a failed parse leaves the output untouched.
    // TryGetEnumValue logs and returns false, while GetEnumValue throws for the same text.
    Name value = Name::ShopPanle;
    EXPECT_FALSE(dropDown_->TryGetEnumValue(value));
    EXPECT_EQ(value, Name::ShopPanle);
    EXPECT_TRUE(log.Contains("Parse Value(Nope) to  EnumType(WidgetName) Exception :"));
    EXPECT_THROW(dropDown_->GetEnumValue<Name>(), std::invalid_argument);
}

} // namespace
