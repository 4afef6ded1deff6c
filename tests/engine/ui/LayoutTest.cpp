/*
 * Checks where layout groups put their children by comparing screen corners and sizes with values
 * worked out by hand; one test reads a preferred size alone. The fixture makes a panel under a
 * canvas, and a test adds a group to it, or to a box beside it, then children, then runs layout.
 * Forcing a rebuild gives the result at once, while stepping a frame also shows that a change
 * schedules a pass by itself. Screen y grows upwards, so a child further down has a smaller y,
 * though padding and spacing are counted from the top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::GridLayoutGroup;
using engine::RectTransform;
using ui_test::ExpectNear;
using ui_test::Vector2;

// A layout element that, while its width is calculated, takes a sibling out of the layout: destroyed at
// once or moved under another parent.
class SiblingTaker : public engine::Behaviour, public engine::ILayoutElement {
    ENGINE_COMPONENT(SiblingTaker, engine::Behaviour)
public:
    // Borrowed, and must still be alive when the pass begins; null makes the component do nothing.
    RectTransform* sibling = nullptr;
    // Selects the way of removal: null destroys the sibling, anything else becomes its parent.
    engine::Transform* newParent = nullptr;

    // Runs inside the layout pass, when the group has already gathered its children, so the
    // removal hits a list in use. It acts once, because the pointer is cleared at the end and
    // later calls return early.
    void CalculateLayoutInputHorizontal() override {
        if (sibling == nullptr) {
            return;
        }
        if (newParent != nullptr) {
            // Keeping the world position lets the test tell whether the pass still moved the
            // sibling after it had left.
            sibling->SetParent(newParent, true);
        } else {
            engine::Object::DestroyImmediate(sibling->gameObject());
        }
        // A destroyed sibling leaves this pointer dangling, so a later pass must not find it here.
        sibling = nullptr;
    }
    // The sizes are all -1, below any real size, so the taker asks for no room and the item's own
    // LayoutElement decides.
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
};

// A 400 x 300 panel with its lower-left corner at screen (100, 100), so its top edge is at 400.
class LayoutTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = MakeBox("Panel", MakeCanvas("Canvas")->transform(), {100, 100}, {400, 300});
    }
    // Adds 10 x 10 boxes at the panel's lower-left corner, in sibling order, which is the order
    // the groups place them in. A second call adds to the earlier children instead of replacing
    // them. The panel's hierarchy owns the objects; the returned pointers only refer to them.
    std::vector<RectTransform*> AddChildren(int count) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(MakeBox("Cell" + std::to_string(i), panel, {0, 0}, {10, 10}));
        }
        return children;
    }
    // The child's upper-left corner on screen.
    static Vector2 UpperLeft(const RectTransform& rect) { return Vector2(rect.GetWorldCorners()[1]); }

    RectTransform* panel = nullptr;
};

// From the upper left, the first cell is at x 100 + 10 = 110 and y 400 - 20 = 380; a column adds
// 50 + 5 = 55 and a row takes off 40 + 6 = 46. Another start corner mirrors the order inside the
// same block of cells and does not push the block across the panel: from the upper right the first
// cell is at 220, the third column, not at the panel's right edge.
TEST_F(LayoutTest, GridPlacesCellsFromEachCornerWithPaddingAndSpacing) {
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        // Upper-left corners of the five cells, in order.
        Vector2 expected[5];
    };
    // Padding left 10, top 20; cells 50 x 40 with 5 x 6 spacing; three columns.
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{110, 380}, {165, 380}, {220, 380}, {110, 334}, {165, 334}}},
        {GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {{220, 380}, {165, 380}, {110, 380}, {220, 334}, {165, 334}}},
        {GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{110, 334}, {165, 334}, {220, 334}, {110, 380}, {165, 380}}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {{110, 380}, {110, 334}, {165, 380}, {165, 334}, {220, 380}}},
    };
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells = AddChildren(5);
    // The order is left, right, top, bottom.
    grid->setPadding({10, 0, 20, 0});
    grid->setCellSize({50, 40});
    grid->setSpacing({5, 6});
    grid->setConstraintCount(3);
    // One grid and the same five cells serve all cases, so each round must set corner, axis,
    // constraint and count again before it lays out.
    for (const Case& each : cases) {
        grid->setStartCorner(each.corner);
        grid->setStartAxis(each.axis);
        // The constraint follows the axis so that five cells fill three columns and two rows
        // either way: three fixed columns need two rows, and two fixed rows need three columns.
        grid->setConstraint(each.axis == GridLayoutGroup::Axis::Horizontal
                                ? GridLayoutGroup::Constraint::FixedColumnCount
                                : GridLayoutGroup::Constraint::FixedRowCount);
        grid->setConstraintCount(each.axis == GridLayoutGroup::Axis::Horizontal ? 3 : 2);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        for (int i = 0; i < 5; ++i) {
            ExpectNear(UpperLeft(*cells[i]), each.expected[i],
                       "corner " + std::to_string(static_cast<int>(each.corner)) + " cell " + std::to_string(i));
            ExpectNear(cells[i]->rect().size(), {50, 40}, "cell size");
        }
    }
    // Read after the last case, which fixes two rows. The bottom padding is 0, so the sum is 106.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 20 + 40 + 6 + 40) << "two rows of cells under the padding";
}

// With no constraint set, the grid works out the columns from the panel's width. The exact fit is
// the edge case: a column lost to rounding would send the third cell to the second row. Its x is
// 100 + 2 x 140 = 380.
TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells = AddChildren(5);
    grid->setCellSize({120, 50});
    grid->setSpacing({20, 0});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // 3 x 120 + 2 x 20 = 400 fits exactly.
    ExpectNear(UpperLeft(*cells[2]), {380, 400}, "third cell ends the first row");
    ExpectNear(UpperLeft(*cells[3]), {100, 350}, "fourth cell starts the second");
}

// Both rounds use the same panel, so the second finds the grid of the first and adds one more cell
// beside the old one.
TEST_F(LayoutTest, ZeroOrNegativeConstraintCountIsAnErrorAndLaysNothingOut) {
    for (int count : {0, -2}) {
        // A new capture each round keeps the errors of the previous count out of this round's
        // tally.
        engine::LogCapture log;
        auto* grid = panel->gameObject()->GetComponent<GridLayoutGroup>();
        if (grid == nullptr) {
            grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
        }
        std::vector<RectTransform*> cells = AddChildren(1);
        Vector2 before = UpperLeft(*cells[0]);
        grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->setConstraintCount(count);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        // Further frames give the grid the chance to lay out again and repeat its error, which the
        // count of one below rules out.
        Frames(2);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs a count of at least 1, got " + std::to_string(count)));
        EXPECT_EQ(log.Count("needs a count of at least 1"), 1u) << "reported once, not every layout";
        ExpectNear(UpperLeft(*cells[0]), before, "the cell stays where it was");
        // The switch comes after the tally, because the other constraint brings a report of its
        // own.
        grid->setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        EXPECT_TRUE(log.Contains("fixed row count"));
    }
}

TEST_F(LayoutTest, RowsShareTheRoomByMinimumPreferredAndFlexibleSizes) {
    auto* row = panel->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->setPadding({10, 10, 5, 5});
    row->setSpacing(20);
    // Without forced expansion, spare width goes only to items that ask for it with a flexible
    // size, and items with no preferred height stay at 0.
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    std::vector<RectTransform*> items = AddChildren(3);
    // Goes through AddComponent on every call and looks up no earlier element, so the two settings
    // of item 1, and those of item 2, come from separate calls and have to work together.
    auto element = [&](int i) { return items[i]->gameObject()->AddComponent<engine::LayoutElement>(); };
    element(0)->setPreferredWidth(60);
    // The minimum takes 40 of the 340 first. With 60 and 100 for the others, 140 is left over, and
    // the flexible width adds it for 180 in all.
    element(1)->setMinWidth(40);
    element(1)->setFlexibleWidth(1);
    element(2)->setPreferredWidth(100);
    element(2)->setPreferredHeight(50);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // 400 - 20 padding - 40 spacing = 340: 60 and 100 preferred, the 180 left to the flexible one.
    ExpectNear(UpperLeft(*items[0]), {110, 395}, "first item after the padding");
    ExpectNear(items[0]->rect().size(), {60, 0}, "its preferred width; no height asked");
    ExpectNear(UpperLeft(*items[1]), {190, 395}, "second after the spacing");
    ExpectNear(items[1]->rect().size(), {180, 0}, "the flexible item takes what is left");
    ExpectNear(UpperLeft(*items[2]), {390, 395}, "third");
    ExpectNear(items[2]->rect().size(), {100, 50}, "preferred width and height");

    items[1]->gameObject()->SetActive(false);
    // No rebuild is forced here: deactivating the child has to schedule the pass. The third item
    // then starts at 110 + 60 + 20 = 190.
    Frames(1);
    ExpectNear(UpperLeft(*items[2]), {190, 395}, "an inactive child leaves the row at the next layout pass");
}

TEST_F(LayoutTest, ColumnsStackFromTheTopAndExpandAcross) {
    auto* column = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->setSpacing(10);
    column->setChildForceExpandHeight(false);
    std::vector<RectTransform*> items = AddChildren(2);
    // A minimum alone is enough to give the item its height, as a preferred height does for the
    // other one. The second item starts at 400 - 30 - 10 = 360.
    items[0]->gameObject()->AddComponent<engine::LayoutElement>()->setMinHeight(30);
    items[1]->gameObject()->AddComponent<engine::LayoutElement>()->setPreferredHeight(70);
    Frames(1);
    ExpectNear(UpperLeft(*items[0]), {100, 400}, "first at the top");
    ExpectNear(items[0]->rect().size(), {400, 30}, "full width, minimum height");
    ExpectNear(UpperLeft(*items[1]), {100, 360}, "second below it");
    items[1]->SetAsFirstSibling();
    Frames(1);
    ExpectNear(UpperLeft(*items[1]), {100, 400}, "a change of order is laid out again");
}

// The pass holds the children it gathered while it calls into layout elements; one that goes away in the
// meantime is left out, and the others close up as if it had never been there.
TEST_F(LayoutTest, ChildTakenAwayDuringThePassIsLeftOut) {
    // Each round builds its own box and destroys it at the end, since the pass leaves it one child
    // short.
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed at once" : "moved under another parent");
        RectTransform* box = MakeBox("Box", panel->parent(), {100, 100}, {400, 300});
        box->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->setChildForceExpandHeight(false);
        std::vector<RectTransform*> items;
        for (int i = 0; i < 3; ++i) {
            items.push_back(MakeBox("Item" + std::to_string(i), box, {0, 0}, {10, 10}));
            items.back()->gameObject()->AddComponent<engine::LayoutElement>()->setPreferredHeight(20);
        }
        // The taker sits on the last item, so the sibling it removes comes before it in the
        // gathered list. The third item must end at 400 - 20 = 380; a gap kept for the lost one
        // would put it at 360.
        auto* taker = items[2]->gameObject()->AddComponent<SiblingTaker>();
        taker->sibling = items[1];
        taker->newParent = destroy ? nullptr : MakeBox("Elsewhere", panel->parent(), {0, 0}, {50, 50});
        // Has to be read before the rebuild, which in one of the rounds destroys the item.
        const Vector2 before = UpperLeft(*items[1]);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
        ExpectNear(UpperLeft(*items[0]), {100, 400}, "first at the top");
        ExpectNear(UpperLeft(*items[2]), {100, 380}, "third right below it");
        // In the other round this pointer refers to a destroyed object and must not be read.
        if (!destroy) {
            ExpectNear(UpperLeft(*items[1]), before, "the moved one stays where it was");
        }
        engine::Object::DestroyImmediate(box->gameObject());
    }
}

// An image's preferred size is its sprite's at the density of the canvas it is under, now.
TEST_F(LayoutTest, ImageMovedUnderAnotherCanvasTakesItsDensity) {
    // The same 8 pixel sprite prefers 8 under the panel's canvas and 16 here, at twice the
    // density. No layout pass runs between the move and the second reading, so a size remembered
    // from the first canvas would show.
    engine::Canvas* dense = MakeCanvas("Dense");
    dense->referencePixelsPerUnit = 200;
    engine::Image* image = MakeImage("Image", panel, {0, 0}, {10, 10});
    image->setSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), {0, 0, 8, 8}));
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*image->rectTransform()), 8);
    image->rectTransform()->SetParent(dense->transform(), false);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*image->rectTransform()), 16);
}

// A row that its column resizes places its items in the same pass: those its layout places, also where
// their values stay, and those it leaves alone (left out, inactive) follow the row's new rectangle.
TEST_F(LayoutTest, ResizedRowMovesEveryItemItHolds) {
    auto* column = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    RectTransform* row = MakeBox("Row", panel, {0, 0}, {10, 10});
    auto* items = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // The row leaves the item's height alone and so reports the item's own 20 as its preferred
    // height.
    items->setChildControlHeight(false);
    items->setChildForceExpandHeight(false);
    RectTransform* placed = MakeBox("Placed", row, {0, 0}, {30, 20});
    // Anchors from corner to corner with no size delta make the rectangle equal to the row's, so
    // any size the row takes shows up here directly.
    RectTransform* leftOut = MakeRect("LeftOut", row, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    leftOut->gameObject()->AddComponent<engine::LayoutElement>()->setIgnoreLayout(true);
    RectTransform* inactive = MakeRect("Inactive", row, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    inactive->gameObject()->SetActive(false);
    // Takes the other half of the spare height; without it the row would get all of it.
    MakeBox("Below", panel, {0, 0}, {10, 10});
    // The row takes its item's 20 and half of what is left: 160, then 140 below a padding of 40.
    for (float padding : {0, 40}) {
        // The second round shrinks and lowers the row: 300 - 40 - 20 leaves 240, half of which
        // added to 20 gives 140. The placed item keeps its offset from the row's top, so it has to
        // move although its own values do not change.
        column->setPadding({0, 0, static_cast<int>(padding), 0});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        const float top = 400 - padding;
        const Vector2 rowSize{400, 20 + (280 - padding) / 2};
        ExpectNear(row->rect().size(), rowSize, "the row's new size");
        ExpectNear(UpperLeft(*row), {100, top}, "the row below the padding");
        ExpectNear(UpperLeft(*placed), {100, top}, "the placed item at the row's top");
        ExpectNear(leftOut->rect().size(), rowSize, "the left-out item fills the row");
        ExpectNear(UpperLeft(*leftOut), {100, top}, "and starts at its top");
        ExpectNear(inactive->rect().size(), rowSize, "so does the inactive one");
    }
}

} // namespace
