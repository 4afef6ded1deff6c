/*
 * Checks scroll lists, paging, page dots and idle auto-advance on small views built in code, by
 * stepping frames and reading content positions, page numbers and scrollbar values. The fixtures
 * build the view and wire the components; a test then sets the values under test and runs the
 * first frame or calls Init. Tables reset the engine before each row, so no object or tween
 * carries over. Tests that set the time scale to 0 show that movement runs on real time, and put
 * the scale back to 1 at the end because it is global.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "packages/tween/Tweens.h"
#include "src/promo/EmptyTouchAutoActionDeal.h"
#include "src/promo/PromotScrollList.h"
#include "src/promo/PromotScrollListPagePoint.h"
#include "src/promo/PromotScrollListPageSelect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace parkgame;

// The ids run from 300 upwards without duplicates, and a count of 0 gives an empty list.
PromotGameList Games(int count) {
    PromotGameList games;
    for (int index = 0; index < count; ++index) {
        auto game = std::make_shared<PromotResponseBodyGameInfoAndResource>();
        game->game_id = std::to_string(300 + index);
        game->name = "Game " + std::to_string(index);
        games.push_back(game);
    }
    return games;
}

// Builds a list with its scroll rect, layout group and card template. The two pointers below
// follow the latest MakeList call.
class PromotScrollListTest : public ui_test::UiFixture {
protected:
    // A list in a view of `view` size whose content holds the cards; the card template is `cell` large.
    PromotScrollList* MakeList(engine::Vector2 view, engine::Vector2 cell, bool grid, bool vertical = false) {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* viewRect = MakeRect("View", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, view);
        scroll_ = viewRect->gameObject()->AddComponent<engine::ScrollRect>();
        scroll_->horizontal = !vertical;
        scroll_->vertical = vertical;
        // Anchor and pivot both sit at the top left, so a change of size extends the content to
        // the right and downwards.
        content_ = MakeRect("Content", viewRect, {0, 1}, {0, 1}, {0, 0}, view);
        content_->setPivot({0, 1});
        scroll_->content = content_;
        engine::LayoutGroup* layout = nullptr;
        if (grid) {
            layout = content_->gameObject()->AddComponent<engine::GridLayoutGroup>();
        } else {
            layout = content_->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        }
        auto* card = MakeRect("Card", content_, {0, 1}, {0, 1}, {0, 0}, cell);
        auto* element = card->gameObject()->AddComponent<engine::LayoutElement>();
        // The cell size is given twice, as the rect's size and as the layout minimum, so both ways
        // of measuring the template agree.
        element->setMinWidth(cell.x);
        element->setMinHeight(cell.y);
        // The list comes back wired but without a call to Init, which leaves the caller free to
        // set spacing and padding first.
        auto* list = viewRect->gameObject()->AddComponent<PromotScrollList>();
        list->scrollRect = scroll_;
        list->itemParent = content_;
        list->layoutGroup = layout;
        list->itemPrefab = card->gameObject()->AddComponent<PromotDetailFillItem>();
        return list;
    }

    engine::ScrollRect* scroll_ = nullptr;
    engine::RectTransform* content_ = nullptr;
};

TEST_F(PromotScrollListTest, ContentSizesForLinesAndGrids) {
    struct Case {
        const char* name;
        bool grid;
        bool vertical;
        engine::Vector2 view;
        engine::Vector2 cell;
        int games;
        // When set, the content is at least as large as the view: the five cards need 1080, and a
        // view 1200 wide raises that to 1200.
        bool limitToShowArea;
        // 0 compares the content's width, 1 its height.
        int axis;
        float size;
    };
    // A line adds cells, gaps and padding: 200 x 5 + 10 x 4 + 20 + 20 = 1080. In the grid 700
    // wide, 680 is left inside the padding; three cells and two gaps take 620 and a fourth would
    // need 830, so 7 games fill 3 rows.
    for (const Case& each : std::vector<Case>{
             {"5 x 200 horizontal", false, false, {1000, 300}, {200, 300}, 5, false, 0, 1080},
             {"5 x 200 horizontal, at least the show area", false, false, {1200, 300}, {200, 300}, 5, true, 0, 1200},
             {"no cards: the padding alone", false, false, {1000, 300}, {200, 300}, 0, false, 0, 40},
             // 3 per row, 3 rows: 300 x 3 + 20 x 2 + 10 + 10.
             {"7 games in a vertical grid 700 wide", true, true, {700, 400}, {200, 300}, 7, false, 1, 960},
             // Narrower than one cell: still one per row.
             {"a narrow grid", true, true, {100, 400}, {200, 300}, 7, false, 1, 300 * 7 + 20 * 6 + 20},
             {"a grid without cards", true, true, {700, 400}, {200, 300}, 0, false, 1, 20},
         }) {
        SCOPED_TRACE(each.name);
        // Resets before building, so list, scroll_ and content_ are made anew for this row and
        // pointers from the previous one must not be used.
        engine::Engine::Reset();
        PromotScrollList* list = MakeList(each.view, each.cell, each.grid, each.vertical);
        list->limitMinShowAreaSize = each.limitToShowArea;
        // MakeList adds one of two layout groups, so what is not a horizontal line must be the
        // grid, and the static_cast below relies on that.
        if (auto* line = dynamic_cast<engine::HorizontalLayoutGroup*>(list->layoutGroup.get())) {
            line->setSpacing(10);
            line->setPadding({20, 20, 0, 0});
        } else {
            auto* grid = static_cast<engine::GridLayoutGroup*>(list->layoutGroup.get());
            grid->setSpacing({10, 20});
            grid->setPadding({10, 10, 10, 10});
        }
        list->Init();
        PromotGameList games = Games(each.games);
        list->SetInfos(&games);
        EXPECT_FLOAT_EQ((each.axis == 0 ? content_->rect().size().x : content_->rect().size().y), each.size);
        // The template is a child of the content too, but it is switched off and not counted among
        // the items.
        EXPECT_EQ(list->items.size(), static_cast<std::size_t>(each.games));
        EXPECT_FALSE(list->itemPrefab->gameObject()->activeSelf());
    }
    // With cell, spacing and padding all 0 there is nothing to divide by, and the answer must
    // still be one element.
    EXPECT_EQ(PromotScrollList::GetMaxElementCount(100, 0, 0, 0), 1);
}

TEST_F(PromotScrollListTest, APageOfTheScrollbarTweensInRealTimeAndAFullBarStaysPut) {
    struct Case {
        ScrollbarValueType type;
        float contentHeight;
        float from;
        // A positive step lowers the bar's value for OneToZero and raises it for ZeroToOne.
        int step;
        float to;
    };
    // The view is 100 high, so content of 400 can scroll by 300 and one page is 100 / 300 = 0.3333
    // of the bar. From 0.1 a full page would go below 0, so it stops there. Content of 100 has no
    // range at all, and the bar stays at 1.
    for (const Case& each : std::vector<Case>{
             {ScrollbarValueType::OneToZero, 400, 1, 1, 0.6667f},
             {ScrollbarValueType::ZeroToOne, 400, 0, 1, 0.3333f},
             {ScrollbarValueType::OneToZero, 400, 0.1f, 1, 0},
             {ScrollbarValueType::OneToZero, 100, 1, 1, 1},
         }) {
        engine::Engine::Reset();
        // With game time stopped, the tween can reach its goal only on real time.
        engine::Time::setTimeScale(0);
        PromotScrollList* list = MakeList({200, 100}, {200, 50}, false, true);
        list->scrollbarValueType = each.type;
        content_->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, each.contentHeight);
        auto* bar = MakeRect("Bar", content_->parent(), {1, 0}, {1, 1}, {0, 0}, {20, 0})
                        ->gameObject()
                        ->AddComponent<engine::Scrollbar>();
        bar->setDirection(engine::Scrollbar::Direction::BottomToTop);
        scroll_->setVerticalScrollbar(bar);
        scroll_->movementType = engine::ScrollRect::MovementType::Clamped;
        // One frame lets the scroll rect take in the new content height and bar; the value is set
        // after that, and a second frame applies it to the content.
        Frames(1);
        bar->setValue(each.from);
        Frames(1);
        list->ScrollPageOffset(each.step);
        Frames(40);
        EXPECT_NEAR(bar->value(), each.to, 0.01f) << each.contentHeight << " from " << each.from;
        // Content as high as the view leaves a range of 0, and a page size divided by that would
        // not be a number.
        EXPECT_FALSE(std::isnan(bar->value()));
    }
    engine::Time::setTimeScale(1);
}

TEST_F(PromotScrollListTest, TheDelayedResizeDiesWithTheList) {
    PromotScrollList* list = MakeList({1000, 300}, {200, 300}, false);
    // Clears tweens left from building the list, so the one counted below belongs to the resize.
    tween::KillAll();
    list->UpdateScrollSizeState();
    EXPECT_EQ(tween::ActiveCount(), 1);
    engine::Object::Destroy(list->gameObject());
    // Forty frames give a tween that outlived its list time to run; its callback would reach a
    // destroyed object.
    Frames(40);
    EXPECT_EQ(tween::ActiveCount(), 0);
}

// Sets up a horizontal pager without cards. The tests move the content themselves and read the
// page the pager works out from its position.
class PromotPagedListTest : public ui_test::UiFixture {
protected:
    PromotScrollListPageSelect* MakePager(float pageOffset, int pages) {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* view = MakeRect("View", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
        scroll_ = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll_->vertical = false;
        content_ = MakeRect("Content", view, {0, 0}, {0, 1}, {0, 0}, {2000, 0});
        scroll_->content = content_;
        auto* pager = view->gameObject()->AddComponent<PromotScrollListPageSelect>();
        pager->_scrollRect = scroll_;
        // The distance the content moves per page, sign included: with 100 page 1 lies at x = 100,
        // with -100 at x = -100 from the start.
        pager->pageOffset = pageOffset;
        // Takes a number of pages. SetMaxPage, spelled with a capital, takes a number of games and
        // divides it by pageElementCount.
        pager->setMaxPage(pages);
        return pager;
    }
    float Content() const { return content_->anchoredPosition().x; }
    // One OnDrag call tells the pager that a drag has begun; the content is then moved in equal
    // steps, one per frame. The release is left to the caller, who can read the page before it.
    void DragBy(PromotScrollListPageSelect* pager, float offset, int frames) {
        engine::PointerEventData event;
        event.dragging = true;
        pager->OnDrag(event);
        const float start = Content();
        for (int frame = 1; frame <= frames; ++frame) {
            content_->setAnchoredPosition({start + offset * static_cast<float>(frame) / frames, 0});
            Frames(1);
        }
    }

    engine::ScrollRect* scroll_ = nullptr;
    engine::RectTransform* content_ = nullptr;
};

TEST_F(PromotPagedListTest, PageCountsFromTheGamesAndTheCountPerPage) {
    struct Case {
        int games;
        int perPage;
        int pages;
    };
    // A last page that is partly filled counts in full: 11 games by 4 make 3 pages. No games still
    // make 1 page, and a count per page of 0 or less is taken as 1, so 11 by 0 makes 11.
    for (const Case& each : std::vector<Case>{{11, 4, 3}, {0, 4, 1}, {12, 4, 3}, {11, 0, 11}, {1, -3, 1}}) {
        engine::Engine::Reset();
        PromotScrollListPageSelect* pager = MakePager(100, 5);
        pager->pageElementCount = each.perPage;
        pager->SetMaxPage(each.games);
        EXPECT_EQ(pager->maxPage(), each.pages) << each.games << " by " << each.perPage;
    }
}

TEST_F(PromotPagedListTest, DragsAndFlicksWithThePagesToTheLeft) {
    struct Case {
        const char* name;
        float drag;
        // Decides between a drag and a flick. At 60 frames a second, 6 frames are 0.1 s, inside
        // the 0.25 s for a flick, and 30 are 0.5 s.
        int frames;
        int duringDrag;
        int afterRelease;
    };
    // The rows start on page 2, with the content 200 left of its start. 60 to the right leaves
    // 140, or 1.4 pages, which rounds to 1; 40 leaves 1.6 and rounds to 2. The halves are 1.5,
    // which goes to 2, and 0.5, which goes to 0.
    for (const Case& each : std::vector<Case>{
             {"60 to the right: the previous page", 60, 30, 1, 1},
             {"40 to the right, slowly: the page stays", 40, 30, 2, 2},
             {"40 to the right within 0.25 s: a flick to the previous page", 40, 6, 2, 1},
             {"20 to the right, quickly: too short for a flick", 20, 6, 2, 2},
             {"50: halves round to even", 50, 30, 2, 2},
             {"150: halves round to even", 150, 30, 0, 0},
             {"60 to the left: the next page", -60, 30, 3, 3},
         }) {
        SCOPED_TRACE(each.name);
        engine::Engine::Reset();
        PromotScrollListPageSelect* pager = MakePager(-100, 5);
        // Placed before the first frame, in which the pager takes the content's position as the
        // origin its pages are measured from.
        content_->setAnchoredPosition({37, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(pager->initOffset, 37);
        // Inertia would keep the content drifting after a release and work against the snap.
        EXPECT_FALSE(scroll_->inertia);
        // With true the content jumps: the next line finds it on page 2 without a frame in
        // between.
        pager->SetAndClampNowPageIndex(2, true);
        EXPECT_FLOAT_EQ(Content(), 37 - 200);
        DragBy(pager, each.drag, each.frames);
        // Read before the release, when position alone counts. The quick drag of 40 still gives
        // page 2 here and turns to page 1 only in OnEndDrag.
        EXPECT_EQ(pager->nowPage(), each.duringDrag);
        engine::PointerEventData event;
        pager->OnEndDrag(event);
        EXPECT_EQ(pager->nowPage(), each.afterRelease);
        // Long enough for the snap to end, so the content rests on its page and the snapping flag
        // is down.
        Frames(120);
        EXPECT_NEAR(Content(), 37 - 100.0f * static_cast<float>(each.afterRelease), 0.01f);
        EXPECT_FALSE(pager->inSnapingPosition());
    }
}

TEST_F(PromotPagedListTest, ALinearGlideMovesOnePagePerItsTimeAlsoWithTimeFrozen) {
    engine::Time::setTimeScale(0);
    PromotScrollListPageSelect* pager = MakePager(100, 3);
    pager->forceLinerMoveTime = 0.5f;
    Frames(1);
    pager->PageStep(1);
    Frames(15);
    // 15 frames are 0.25 s, half of the 0.5 s a page takes, hence 50. One frame moves 100 / 30,
    // about 3.33, so the tolerance allows for being one frame early or late.
    EXPECT_NEAR(Content(), 50, 3.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(Content(), 100);
    engine::Time::setTimeScale(1);
}

TEST_F(PromotPagedListTest, APageOffsetOfZeroPagesNothingAndSaysSoOnce) {
    PromotScrollListPageSelect* pager = MakePager(0, 3);
    engine::LogCapture log;
    Frames(1);
    // Dividing the dragged distance by an offset of 0 gives no usable page, so the page stays at
    // 0.
    DragBy(pager, 80, 30);
    EXPECT_EQ(pager->nowPage(), 0);
    // 31 frames have run with the bad offset, and the message must not repeat with them.
    EXPECT_EQ(log.Count("pageOffset is 0"), 1u);
}

TEST_F(PromotPagedListTest, IdleAutoAdvanceBouncesOrWrapsWhileGameTimeIsFrozen) {
    struct Case {
        EmptyTouchAutoActionDeal::LoopType loop;
        std::vector<int> pages;
    };
    // Three pages, starting on page 0. Yoyo turns round at page 2 and again at page 0; Restart
    // goes from page 2 straight back to 0.
    for (const Case& each : std::vector<Case>{{EmptyTouchAutoActionDeal::LoopType::Yoyo, {1, 2, 1, 0, 1}},
                                              {EmptyTouchAutoActionDeal::LoopType::Restart, {1, 2, 0, 1, 2}}}) {
        engine::Engine::Reset();
        engine::Time::setTimeScale(0);
        PromotScrollListPageSelect* pager = MakePager(100, 3);
        auto* advance = pager->gameObject()->AddComponent<EmptyTouchAutoActionDeal>();
        advance->pageSelect = pager;
        advance->moveLoopType = each.loop;
        std::vector<int> pages;
        // Notes the page after each automatic step, so both the order and the number of steps can
        // be compared.
        advance->addtionActionAfterAutoAction.AddListener([&] { pages.push_back(pager->nowPage()); });
        // 115 frames are about 1.92 s, just short of the first step.
        Frames(115);
        EXPECT_TRUE(pages.empty()) << "the first comes 2 s after the last touch";
        // Brings the total to 365 frames, about 6.08 s: room for the step at 2 s and four more,
        // one second apart.
        Frames(4 * 60 + 10);
        EXPECT_EQ(pages, each.pages);
        // Ends at about 6.83 s, after the last glide is done and before another step falls due at
        // 7 s.
        Frames(45);
        EXPECT_NEAR(Content(), 100.0f * static_cast<float>(pager->nowPage()), 1);
    }
    engine::Time::setTimeScale(1);
}

TEST_F(PromotPagedListTest, DotsFollowThePagesAndStayUntilAForcedRefresh) {
    PromotScrollListPageSelect* pager = MakePager(100, 1);
    auto* dotsRect = MakeRect("Dots", content_->parent(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {300, 20});
    auto* dots = dotsRect->gameObject()->AddComponent<PromotScrollListPagePoint>();
    dots->scrollPageSelect = pager;
    // The state is shown by colour alone here: red for the current page, and white, which the test
    // does not set, for the others.
    dots->spriteChangeState = false;
    dots->colorChangeState = true;
    dots->colorOn = engine::Color(1, 0, 0, 1);
    dots->pointPrefab = MakeRect("Dot", dotsRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})
                            ->gameObject()
                            ->AddComponent<engine::Image>();
    // The dots are refreshed through this event, so a page change reaches them but a new page
    // count alone does not.
    pager->pageChangeEvent.AddListener([dots] { dots->FreshPointIndex(); });
    Frames(1);
    ASSERT_EQ(dots->pointList.size(), 1u);
    EXPECT_FALSE(dots->pointPrefab->gameObject()->activeSelf());

    pager->setMaxPage(5);
    pager->SetAndClampNowPageIndex(3);
    // The move to page 3 fired the event, and that refresh added the four missing dots.
    ASSERT_EQ(dots->pointList.size(), 5u);
    EXPECT_EQ(dots->pointList[3]->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(dots->pointList[0]->color, engine::Color::white());
    // Centred on the anchor: 5 dots 50 apart.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(dots->pointList[0]->transform())->anchoredPosition().x, -100);

    pager->setMaxPage(3);
    // No page change was needed, since 3 pages still contain a valid index, so the surplus dots
    // stay until the forced refresh below.
    EXPECT_EQ(dots->pointList.size(), 5u);
    dots->FreshPointIndex(true);
    // Counts active dots rather than the list's length, since surplus dots may be kept and
    // switched off.
    EXPECT_EQ(std::count_if(dots->pointList.begin(), dots->pointList.end(),
                            [](const auto& dot) { return dot->gameObject()->activeSelf(); }),
              3);

    // Without a dot template there are no dots.
    auto* bare = MakeRect("Bare", content_->parent(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {300, 20})
                     ->gameObject()
                     ->AddComponent<PromotScrollListPagePoint>();
    bare->scrollPageSelect = pager;
    bare->useNativeSize = false;
    // The first frame, in which the other component made its dots, must pass without a template
    // and leave the list empty.
    Frames(1);
    EXPECT_TRUE(bare->pointList.empty());
}

} // namespace

namespace {

class PromotAutoScrollTest : public ui_test::UiFixture {};

TEST_F(PromotAutoScrollTest, AVerticalScrollViewStepsByOneElementAndBouncesOrWrapsAtTheEnds) {
    struct Case {
        parkgame::EmptyTouchAutoActionDeal::LoopType loop;
        std::vector<float> positions;
    };
    using Loop = parkgame::EmptyTouchAutoActionDeal::LoopType;
    // Content of 400 in a view of 100 can scroll by 300, so steps of 100 reach the end at the
    // third. Yoyo then walks back to 0 and turns again; Restart jumps from 300 to 0.
    for (const Case& each : std::vector<Case>{{Loop::Yoyo, {100, 200, 300, 200, 100, 0, 100}},
                                              {Loop::Restart, {100, 200, 300, 0, 100, 200, 300}}}) {
        engine::Engine::Reset();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* view = MakeRect("View", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        auto* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 400});
        // With the pivot at the top, y is 0 at the start and grows as the content moves up, to 300
        // at the end.
        content->setPivot({0.5f, 1});
        scroll->content = content;
        // The scroll rect itself holds nothing back in this mode, so stopping at 0 and 300 is up
        // to the auto-advance.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        auto* advance = view->gameObject()->AddComponent<parkgame::EmptyTouchAutoActionDeal>();
        advance->scrollRect = scroll;
        advance->moveLoopType = each.loop;
        Frames(1);
        std::vector<float> positions;
        for (std::size_t step = 0; step < each.positions.size(); ++step) {
            // Triggered by hand, so the steps don't wait for the idle time; the forty frames after
            // it let the move finish.
            advance->TriggerAutoAction();
            Frames(40);
            positions.push_back(content->anchoredPosition().y);
        }
        // An exact comparison of floats: the move has to land on its target, not merely near it.
        EXPECT_EQ(positions, each.positions);
        // The axis was not set by the test; it follows from horizontal scrolling being switched
        // off.
        EXPECT_EQ(advance->scrollAxis, 1);
    }
}

} // namespace
