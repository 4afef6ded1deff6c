/*
 * Checks list scrolling, a scrollbar handle and page swiping. The first tests call static range
 * and layout calculations with plain numbers; the fixtures after them build a view, a bar or a
 * pager and step frames. ScrollRectAdjust reads where the content is, asks for more past the far
 * end and fades the scrollbar; ScrollbarAdjust mirrors the handle in a copy; SelectType1 turns
 * drags into a page, which PagePoint1 marks with a dot. Positions are often placed by hand before
 * a frame, because the components react to them while it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Engine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/ui/PagePoint1.h"
#include "src/ui/ScrollRectAdjust.h"
#include "src/ui/ScrollbarAdjust.h"
#include "src/ui/SelectType1.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::ScrollRectAdjust;
using ui_test::ExpectNear;

// One axis of a list: the lengths of view and content, the content's anchors, pivot and position,
// then the expected range of positions and whether the content is past its far end.
struct RangeCase {
    float view, content, anchorMin, anchorMax, pivot, position;
    float low, high;
    bool pastFarEnd;
};

TEST(ScrollRectAdjustRange, RangesAndTheFarEndOfVerticalAndHorizontalLists) {
    // Content of 800 in a view of 500 can move by 300: from 0 to 300 when pinned at the high end,
    // from -300 to 0 when pinned at the low end. Content of 300 leaves 200 free and is centred,
    // 100 from each end, which is the single position -100. The tolerance passed below is 10 and
    // must be exceeded, so 310 is in and 311 is out, and likewise -89 is 11 past -100.
    const RangeCase cases[] = {
        {500, 800, 1, 1, 1, 311, 0, 300, true},       // pinned at the top, 11 past the bottom end
        {500, 800, 1, 1, 1, 310, 0, 300, false},      // exactly 10 past: not yet
        {500, 300, 1, 1, 1, -100, -100, -100, false}, // shorter than the view: a single position
        {500, 300, 1, 1, 1, -89, -100, -100, true},   {500, 800, 0, 0, 0, -300, -300, 0, false}, // pinned at the left
    };
    for (const RangeCase& c : cases) {
        engine::Vector2 range;
        float freeMove = 0, anchor = 0, pivot = 0;
        const bool out =
            ScrollRectAdjust::CheckAnchorPositionRange(range, freeMove, anchor, pivot, c.position, 10, false, c.view,
                                                       c.content, c.anchorMin, c.anchorMax, c.pivot);
        EXPECT_FLOAT_EQ(range.x, c.low) << c.content << " at " << c.position;
        EXPECT_FLOAT_EQ(range.y, c.high) << c.content << " at " << c.position;
        EXPECT_EQ(out, c.pastFarEnd) << c.content << " at " << c.position;
        // Short content has no free movement: 300 - 500 is raised to 0.
        EXPECT_FLOAT_EQ(freeMove, std::max(c.content - c.view, 0.0f));
    }
}

TEST(ScrollRectAdjustLayout, ElementCountsAndNormalizedPositions) {
    // Four elements need 20 + 4 * 100 + 3 * 10 = 450 of the 500; a fifth would need 560. Spacing
    // counts only between elements, not after the last.
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(500, 100, 10, 20), 4);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(4, 100, 10, 20), 450);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(0, 10, 2), 0);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(9, 10, 2), 1);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(5, 10, 2), 0.6f);
}

class ScrollRectAdjustTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas("Canvas");
        view_ = MakeRect("View", canvas_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 500});
        scroll_ = view_->gameObject()->AddComponent<engine::ScrollRect>();
        // 800 of content in a view of 500, with anchor and pivot at the top, so positions from 0
        // to 300 are in range, as in the first range case.
        content_ = MakeRect("Content", view_, {1, 1}, {1, 1}, {0, 0}, {300, 800});
        content_->setPivot({1, 1});
        scroll_->content = content_;
        scroll_->horizontal = false;
        // Unrestricted keeps the scroll rect from pulling the content back, so an overscroll lasts
        // as long as a test wants it.
        scroll_->movementType = engine::ScrollRect::MovementType::Unrestricted;
        adjust_ = view_->gameObject()->AddComponent<ScrollRectAdjust>();
        adjust_->scrollRect = scroll_;
        adjust_->scrollRectRectTransform = view_;
        adjust_->contentRectTransform = content_;
        adjust_->requestMoreContensEvent.AddListener([this] { ++requests_; });
    }
    void PullTo(float y, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Set again before each frame, so the content starts it at y whatever the previous
            // frame did to it.
            content_->setAnchoredPosition({0, y});
            Frames(1);
        }
    }

    engine::Canvas* canvas_ = nullptr;
    engine::RectTransform* view_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    ScrollRectAdjust* adjust_ = nullptr;
    int requests_ = 0;
};

TEST_F(ScrollRectAdjustTest, AnOverscrollAskesForMoreOnceAfterHalfASecond) {
    // 29 frames are 0.48 s, below the half second; 60 more pass it, and staying out of range does
    // not ask again. One frame back at 0 re-arms the request.
    PullTo(311, 29);
    EXPECT_EQ(requests_, 0) << "under half a second";
    PullTo(311, 60);
    EXPECT_EQ(requests_, 1);
    EXPECT_TRUE(adjust_->inOutRangeState);
    PullTo(0, 1);
    PullTo(311, 60);
    EXPECT_EQ(requests_, 2) << "a second pull asks again";
    PullTo(0, 1);
    PullTo(310, 120);
    EXPECT_EQ(requests_, 2) << "10 units past the end is not overscroll";
}

TEST_F(ScrollRectAdjustTest, TheScrollbarShowsForFourSecondsThenFadesOverTheLast) {
    auto* bar =
        MakeRect("Bar", view_, {1, 0}, {1, 1}, {0, 0}, {10, 0})->gameObject()->AddComponent<engine::CanvasGroup>();
    bar->alpha = 0.3f;
    adjust_->autoHideScrollbarCanvasGroup = bar;
    Frames(10);
    EXPECT_FLOAT_EQ(bar->alpha, 0.3f) << "untouched until the first reset";
    adjust_->ResetAutoHideTimeLeft();
    // The checks fall at 3.9, 4.5 and 5.5 s after the reset. The alpha is full until 4 s and
    // reaches 0 at 5 s, so halfway through the fade it is 0.5.
    engine::Engine::RunSeconds(3.9);
    EXPECT_FLOAT_EQ(bar->alpha, 1);
    engine::Engine::RunSeconds(0.6);
    EXPECT_NEAR(bar->alpha, 0.5f, 0.05f);
    engine::Engine::RunSeconds(1);
    EXPECT_FLOAT_EQ(bar->alpha, 0);
}

TEST_F(ScrollRectAdjustTest, LayoutSizesOfAGridAListAndAViewOfNoOneDirection) {
    auto* grid = content_->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->setSpacing({10, 10});
    // 300 wide holds two 120-unit cells a line: 5 items make 3 lines.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(5, {120, 50}, *grid, 1, 7), 7 + 3 * 50 + 2 * 10);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(3, {400, 50}, *grid, 1, 0), 3 * 50 + 2 * 10)
        << "a cell wider than the grid still counts one per line";
    grid->setCellSize({120, 50});
    // Two items fill one line of 50, less than the view's 500, so 500 comes back. 24 items make 12
    // lines, 600 + 110 = 710, and the call also writes that height to the content.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(2, grid, nullptr, *scroll_, 0), 500) << "never below the view";
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(24, grid, nullptr, *scroll_, 0), 12 * 50 + 11 * 10);
    EXPECT_FLOAT_EQ(content_->rect().height, 710);

    auto* listObject = MakeRect("List", canvas_->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto* list = listObject->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->setSpacing(5);
    auto* element = listObject->gameObject()->AddComponent<engine::LayoutElement>();
    element->setMinHeight(40);
    // Three elements of 40, two gaps of 5 and the extra 2 make 132; the element's minimum height
    // is what counts as its size here.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, list, element, 1, nullptr, 2, nullptr), 2 + 120 + 10);

    // The capture has to be open before the calls that fail. A missing element or layout group
    // gives a size of 0 and an error in the log.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, list, nullptr, 1, nullptr, 0, nullptr), 0);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, nullptr, element, 1, nullptr, 0, nullptr), 0);
    scroll_->horizontal = true;
    EXPECT_EQ(ScrollRectAdjust::GetScrollRectDirectionAxis(*scroll_), 0);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, grid, nullptr, *scroll_, 0), 0);
    // With both directions off, the axis falls back to 1, the vertical one.
    scroll_->horizontal = scroll_->vertical = false;
    EXPECT_EQ(ScrollRectAdjust::GetScrollRectDirectionAxis(*scroll_), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "target layoutElementPreset is null.  "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "target layoutGroup is null.  "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "View-> Unknow scroll Direction "));
}

class ScrollbarAdjustTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* canvas = MakeCanvas("Canvas");
        bar_ = MakeRect("Bar", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 20});
        scrollbar_ = bar_->gameObject()->AddComponent<engine::Scrollbar>();
        engine::Image* handle = MakeImage("Handle", bar_, {0, 0}, {100, 20});
        scrollbar_->setHandleRect(engine::RectTransform::Of(handle->transform()));
        adjust_ = bar_->gameObject()->AddComponent<parkgame::ScrollbarAdjust>();
        adjust_->scrollbar = scrollbar_;
        adjust_->scrollBarRect = bar_;
        adjust_->handle = engine::RectTransform::Of(handle->transform());
        adjust_->expandScrollBarAreaValue = 3;
    }
    engine::RectTransform* bar_ = nullptr;
    engine::Scrollbar* scrollbar_ = nullptr;
    parkgame::ScrollbarAdjust* adjust_ = nullptr;
};

TEST_F(ScrollbarAdjustTest, TheCopyFollowsTheValueAndADragSetsIt) {
    // A size of 0.25 makes the handle 100 long, leaving 300 of travel, from -150 to 150 about the
    // bar's middle. Value 1 is the far right end, 0.375 * 400 = 150.
    scrollbar_->setSize(0.25f);
    scrollbar_->setValue(1);
    Frames(2);
    // The copy and the wider area are made by the component, so their existence is asserted before
    // they are dereferenced.
    ASSERT_TRUE(adjust_->targetCloneHandle);
    EXPECT_NEAR(adjust_->targetCloneHandle->anchoredPosition().x, 0.375f * 400, 1e-3);
    ExpectNear(adjust_->targetCloneHandle->rect().size(), {100, 20}, "a quarter of the bar");
    ASSERT_TRUE(adjust_->expandArea);
    EXPECT_EQ(adjust_->expandArea->gameObject()->name(), "ExpandScrollArea");
    ExpectNear(adjust_->expandArea->rect().size(), {400, 60}, "three times as thick");

    // With drag set the direction turns round and the copy's position sets the value: -75 lies 75
    // along the 300 of travel that starts at -150, which is 0.25.
    adjust_->drag = true;
    adjust_->targetCloneHandle->setAnchoredPosition({-75, 0});
    Frames(1);
    EXPECT_NEAR(scrollbar_->value(), 0.25f, 1e-3);
    adjust_->targetCloneHandle->setAnchoredPosition({-900, 40});
    // -900 is brought back to -150, and the offset of 40 across the bar to 0.
    adjust_->ClampHandle();
    ExpectNear(adjust_->targetCloneHandle->anchoredPosition(), {-150, 0}, "held inside the bar");
}

TEST_F(ScrollbarAdjustTest, AHandleFillingTheBarKeepsItsValue) {
    // A full-size handle has no travel, 400 - 400 = 0, so its position gives no value to work out
    // and a division by the travel would fail; the old value has to stay.
    scrollbar_->setSize(1);
    scrollbar_->setValue(0.5f);
    Frames(2);
    adjust_->drag = true;
    adjust_->targetCloneHandle->setAnchoredPosition({30, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(scrollbar_->value(), 0.5f);
}

class SelectType1Test : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* canvas = MakeCanvas("Canvas");
        pages_ = MakeRect("Pages", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100});
        auto object = engine::GameObject::Create("Pager");
        // Kept inactive until the pages and the page count are set, so the component first becomes
        // active with both in place.
        object->SetActive(false);
        pager_ = object->AddComponent<parkgame::SelectType1>();
        pager_->rectTransfrom = pages_;
        pager_->maxPage = 4;
        object->SetActive(true);
    }
    // Drags the pages by `offset` units, ending with a step of `lastStep` screen pixels.
    void Drag(float offset, float lastStep) {
        engine::PointerEventData data;
        pager_->OnPointerDown(data);
        data.dragging = true;
        // Dividing by the two scales cancels what OnDrag multiplies in, so the pages move by
        // offset in their own units.
        data.delta = {offset / (pager_->moveScale * pager_->screenScale), 0};
        pager_->OnDrag(data);
        data.delta = {lastStep / (pager_->moveScale * pager_->screenScale), 0};
        pager_->OnDrag(data);
        // Set by hand so that OnEndDrag judges the flick by lastStep itself, not by the scaled
        // delta.
        pager_->vec = {lastStep, 0};
        pager_->OnEndDrag(data);
    }
    engine::RectTransform* pages_ = nullptr;
    parkgame::SelectType1* pager_ = nullptr;
};

TEST_F(SelectType1Test, DragsAndFlicksChooseThePage) {
    struct Case {
        float offset, lastStep;
        int page;
    };
    // A page is 1280 wide, so a slow drag turns it only beyond 640: -700 does, -640 does not. With
    // a flick of 60 a drag of -20 is enough, but the flick's sign counts. -9000 stops at index 3,
    // the last of four, and a flick on top of a drag past halfway still turns only one page.
    for (const Case c : {Case{-700, 0, 1}, Case{-640, 0, 0}, Case{-20, -60, 1}, Case{-20, 60, 0}, Case{-9000, 0, 3},
                         Case{-700, -60, 1}}) {
        pager_->nowPage = 0;
        pages_->setAnchoredPosition({0, 0});
        Drag(c.offset, c.lastStep);
        EXPECT_EQ(pager_->nowPage, c.page) << c.offset << " ending " << c.lastStep;
    }
}

TEST_F(SelectType1Test, ThePagesSnapAndFixLimitHoldsTheEnds) {
    EXPECT_FLOAT_EQ(pager_->screenScale, 800.0f / 1280);
    pager_->nowPage = 2;
    // Page 2 rests at -2 * 1280 = -2560, and three seconds leave time for the snap to settle.
    engine::Engine::RunSeconds(3);
    EXPECT_NEAR(pages_->anchoredPosition().x, -2560, 1);
    pager_->fixLimit = true;
    // No frame runs before the check, so with fixLimit the drag calls themselves have to hold the
    // position between -3840, the last page, and 0.
    Drag(-9000, 0);
    EXPECT_GE(pages_->anchoredPosition().x, -1280 * 3 - 1e-3);
    Drag(90000, 0);
    EXPECT_LE(pages_->anchoredPosition().x, 1e-3);
    // With no pages the last index would be -1, so the page has to be held at 0.
    pager_->maxPage = 0;
    Drag(-9000, -60);
    EXPECT_EQ(pager_->nowPage, 0) << "no pages: page 0";
}

TEST_F(SelectType1Test, TheDotsMarkTheCurrentPage) {
    auto* dots =
        MakeRect("Dots", pages_, {0, 0}, {0, 0}, {0, 0}, {10, 10})->gameObject()->AddComponent<parkgame::PagePoint1>();
    dots->selector = pager_;
    dots->choosePoint = engine::Sprite::Create(std::make_shared<engine::Texture2D>(12, 12), engine::Rect(0, 0, 12, 12));
    dots->noChoosePoint = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), engine::Rect(0, 0, 8, 8));
    dots->xDistance = 30;
    // The dots are made while frames run, one for each of the pager's four pages, so time has to
    // pass before points is read.
    engine::Engine::RunSeconds(0.2);
    ASSERT_EQ(dots->points.size(), 4u);
    EXPECT_EQ(dots->points[3]->gameObject()->name(), "point3");
    // Dots stand xDistance apart starting from 0, so index 2 is at 2 * 30 = 60.
    ExpectNear(dots->points[2]->rectTransform()->anchoredPosition(), {60, 0}, "third dot");
    pager_->nowPage = 1;
    Frames(1);
    EXPECT_EQ(dots->points[1]->sprite(), dots->choosePoint);
    EXPECT_EQ(dots->points[0]->sprite(), dots->noChoosePoint);
    // Page 7 lies past the four dots: the old mark has to go, and the page must not be used as an
    // index into points.
    pager_->nowPage = 7;
    Frames(1);
    EXPECT_EQ(dots->points[1]->sprite(), dots->noChoosePoint) << "a page without a dot marks none";
}

} // namespace
