/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle on screen, and
 * how that rectangle reacts to resizing, offsets, edge insets and a change of parent. The tests
 * place rectangles under one panel spanning (100, 100) to (500, 300) and compare world corners
 * with worked values. Most of them then read the anchored values back, since a change to the
 * rectangle has to rewrite those in step.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::RectTransform;
using ui_test::ExpectNear;
using ui_test::Vector2;
using ui_test::Vector3;

// A 400 x 200 panel whose lower-left corner is at screen (100, 100).
class RectTransformTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = MakeBox("Panel", MakeCanvas("Canvas")->transform(), {100, 100}, {400, 200});
    }
    RectTransform* panel = nullptr;
};

// One row of the table: the inputs, then the rectangle they must give. The size is the anchors'
// span plus sizeDelta, and anchoredPosition is the distance from the anchors to the pivot.
struct Placement {
    const char* what;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 lowerLeft; // expected world corners
    Vector2 upperRight;
};

// In the margin row the span is 400 x 200, so the size is 380 x 190 about the panel's centre (300,
// 200), which puts the lower left at (110, 105). In the upper-right row the pivot is at (500 - 5,
// 300 - 5), and the box reaches 50 back from there.
const Placement kPlacements[] = {
    {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175}, {350, 225}},
    {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 105}, {490, 295}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 120}, {140, 160}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {445, 245}, {495, 295}},
    {"stretched across, pivot at the bottom",
     {0, 0.5f},
     {1, 0.5f},
     {0.5f, 0},
     {0, 10},
     {0, 30},
     {100, 210},
     {500, 240}},
};

TEST_F(RectTransformTest, WorldCornersAndSizeWithCurrentAnchors) {
    for (const Placement& each : kPlacements) {
        RectTransform* rect = MakeRect(each.what, panel, each.anchorMin, each.anchorMax, {0, 0}, {0, 0});
        rect->setPivot(each.pivot);
        rect->setSizeDelta(each.sizeDelta);
        rect->setAnchoredPosition(each.anchoredPosition);

        // The corners run clockwise from the lower left: 0 lower left, 1 upper left, 2 upper
        // right.
        auto corners = rect->GetWorldCorners();
        ExpectNear(corners[0], Vector3(each.lowerLeft, 0), std::string(each.what) + ": lower left");
        ExpectNear(corners[1], Vector3(each.lowerLeft.x, each.upperRight.y, 0),
                   std::string(each.what) + ": upper left");
        ExpectNear(corners[2], Vector3(each.upperRight, 0), std::string(each.what) + ": upper right");
        ExpectNear(rect->rect().size(), each.upperRight - each.lowerLeft, std::string(each.what) + ": size");
        // The pivot is where the Transform places the object.
        ExpectNear(Vector2(rect->position()), each.lowerLeft + (each.upperRight - each.lowerLeft) * each.pivot,
                   std::string(each.what) + ": position");

        // Asks for a final size whatever the anchors are, so sizeDelta has to absorb their span.
        // In the margin row it becomes 50 - 400 = -350 across and 60 - 200 = -140 up, while the
        // anchored position stays.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 60);
        ExpectNear(rect->rect().size(), {50, 60}, std::string(each.what) + ": set size");
        Vector2 span = (each.anchorMax - each.anchorMin) * Vector2(400, 200);
        ExpectNear(rect->sizeDelta(), Vector2(50, 60) - span, std::string(each.what) + ": size delta");
        ExpectNear(rect->anchoredPosition(), each.anchoredPosition, std::string(each.what) + ": anchored position");
    }
}

TEST_F(RectTransformTest, OffsetsAndInsetsFromEdges) {
    RectTransform* rect = MakeRect("Stretched", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Offsets are measured from the anchors to the rectangle's corners: 100 + 10 = 110 on the left
    // and 500 - 30 = 470 on the right.
    rect->setOffsetMin({10, 5});
    rect->setOffsetMax({-30, -15});
    auto corners = rect->GetWorldCorners();
    ExpectNear(corners[0], {110, 105, 0}, "offset min moves the lower-left corner");
    ExpectNear(corners[2], {470, 285, 0}, "offset max moves the upper-right corner");
    ExpectNear(rect->offsetMin(), {10, 5}, "offset min reads back");
    ExpectNear(rect->offsetMax(), {-30, -15}, "offset max reads back");

    struct Inset {
        RectTransform::Edge edge;
        Vector2 lowerLeft;
        Vector2 upperRight;
    };
    // An inset of 10 and a size of 50 change only the axis of the named edge. For Right, x runs
    // from 500 - 10 - 50 = 440 to 490, while y keeps the 105 to 285 of the offsets.
    const Inset insets[] = {
        {RectTransform::Edge::Left, {110, 105}, {160, 285}},
        {RectTransform::Edge::Right, {440, 105}, {490, 285}},
        {RectTransform::Edge::Bottom, {110, 110}, {470, 160}},
        {RectTransform::Edge::Top, {110, 240}, {470, 290}},
    };
    for (const Inset& inset : insets) {
        // A new rectangle for each edge keeps one inset from carrying over into the next.
        RectTransform* edged = MakeRect("Edged", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        edged->setOffsetMin({10, 5});
        edged->setOffsetMax({-30, -15});
        edged->SetInsetAndSizeFromParentEdge(inset.edge, 10, 50);
        auto edgedCorners = edged->GetWorldCorners();
        ExpectNear(Vector2(edgedCorners[0]), inset.lowerLeft, "inset lower left");
        ExpectNear(Vector2(edgedCorners[2]), inset.upperRight, "inset upper right");
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* corner = MakeRect("Corner", fill, {1, 1}, {1, 1}, {-10, -10}, {20, 20});

    // The panel grows about its centre, from 100..500 to 0..600, so its right edge is at 600 and
    // the grandchild at 600 - 10 = 590.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    ExpectNear(fill->rect().size(), {600, 200}, "a stretched child takes the new size");
    ExpectNear(Vector2(corner->position()), {590, 290}, "a corner-anchored grandchild moves with the corner");
    ExpectNear(corner->anchoredPosition(), {-10, -10}, "and keeps its anchored position");

    // Local positions count from the parent's pivot, here its centre, while the anchor is the
    // upper-right corner. That corner is 300 across and 100 up from the centre, hence -300 and
    // -100; z passes through.
    corner->setLocalPosition({0, 0, 5});
    ExpectNear(corner->anchoredPosition3D(), {-300, -100, 5}, "a local position moves the anchored position");

    RectTransform* other = MakeBox("Other", panel->parent(), {700, 400}, {100, 100});
    corner->SetParent(other, false);
    ExpectNear(corner->anchoredPosition(), {-300, -100}, "reparenting without keeping the world keeps the anchoring");
    Vector3 world = corner->position();
    // Here the anchored values must change instead. The object stands at (800 - 300, 500 - 100) =
    // (500, 400) and has to stay there under a parent with another corner.
    corner->SetParent(fill, true);
    ExpectNear(corner->position(), world, "reparenting keeping the world keeps the position");
}

} // namespace
