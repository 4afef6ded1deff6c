/*
 * Makes a scroll view move in pages by placing its content along the single scrolling axis. During
 * a drag, Update lets the content follow the pointer and derives the page from the distance; after
 * release it glides the content to the current page's value. Values are offsets from the content's
 * starting position, which Init records, so the entry points call Init first. Update also
 * refreshes the page count from the linked list, and the page index is clamped to that count.
 */
#include "src/promo/PromotScrollListPageSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace parkgame {

namespace {

std::string RealTime() {
    return engine::text::Format("{0}", engine::Time::realtimeSinceStartup());
}

} // namespace

void PromotScrollListPageSelect::Describe(engine::TypeBuilder<PromotScrollListPageSelect>& t) {
    t.field("pageChangeEvent", &PromotScrollListPageSelect::pageChangeEvent)
        .field("scrollList", &PromotScrollListPageSelect::scrollList)
        .field("_scrollRect", &PromotScrollListPageSelect::_scrollRect)
        .field("pageElementCount", &PromotScrollListPageSelect::pageElementCount)
        .field("_maxPage", &PromotScrollListPageSelect::_maxPage)
        .field("pageOffset", &PromotScrollListPageSelect::pageOffset)
        .field("forceLinerMoveTime", &PromotScrollListPageSelect::forceLinerMoveTime)
        .field("smoothTime", &PromotScrollListPageSelect::smoothTime)
        .field("moveOffsetPageDirection", &PromotScrollListPageSelect::moveOffsetPageDirection)
        .field("moveOffsetValueDirection", &PromotScrollListPageSelect::moveOffsetValueDirection)
        .field("quickPageStepDuration", &PromotScrollListPageSelect::quickPageStepDuration)
        .field("quickPageStepMinOffset", &PromotScrollListPageSelect::quickPageStepMinOffset)
        .op("FixToPagePosition", &PromotScrollListPageSelect::FixToPagePosition);
}

void PromotScrollListPageSelect::setNowPage(int page) {
    _nowPage = page;
    TriggerPageChangeEvent();
}

// The early return makes it cheap to call from each Update. A real change clamps the current page
// again, so a shrinking list cannot leave it past the end.
void PromotScrollListPageSelect::setMaxPage(int pages) {
    if (pages == _maxPage) {
        return;
    }
    _maxPage = std::max(pages, 1);
    SetAndClampNowPageIndex(_nowPage);
}

// Without withoutTween just the page changes here, and Glide moves the content over the following
// frames; with it the content jumps at once.
void PromotScrollListPageSelect::SetAndClampNowPageIndex(int page, bool withoutTween) {
    Init();
    setNowPage(std::clamp(page, 0, _maxPage - 1));
    if (withoutTween) {
        FixToPagePosition();
    }
}

void PromotScrollListPageSelect::SetMaxPage(int totalCount) {
    // Rounds up: 7 elements at 3 per page give 6 / 3 + 1 = 3 pages. An empty list still has one
    // page.
    setMaxPage(std::max((totalCount - 1) / PerPage() + 1, 1));
}

void PromotScrollListPageSelect::SetMaxPage(int totalCount, int elementCount) {
    pageElementCount = elementCount;
    SetMaxPage(totalCount);
}

void PromotScrollListPageSelect::CheckAndSetMaxPage() {
    // A scroll view without a list has no count to read, so its configured page count is left
    // alone.
    if (!scrollList && scrollRect() != nullptr) {
        return;
    }
    SetMaxPage(scrollList ? scrollList->count() : 0);
}

void PromotScrollListPageSelect::FixToPagePosition() {
    Init();
    setNowValue(NowPageValue());
}

void PromotScrollListPageSelect::Init() {
    if (inited) {
        return;
    }
    engine::ScrollRect* view = scrollRect();
    // Returns without setting inited, so a view that is assigned later is still picked up by the
    // next call.
    if (view == nullptr) {
        return;
    }
    // Set before the calls below, because CheckAndSetMaxPage can lead back into Init through
    // SetAndClampNowPageIndex.
    inited = true;
    // Inertia would go on moving the content after release, against Glide; elastic movement would
    // likewise pull it back from a page position.
    if (view->inertia) {
        view->inertia = false;
        engine::Debug::LogError(view->gameObject()->name() + " -> the inertia of a paged scroll view should be off " +
                                RealTime());
    }
    if (view->movementType == engine::ScrollRect::MovementType::Elastic) {
        view->movementType = engine::ScrollRect::MovementType::Unrestricted;
        engine::Debug::LogError(view->gameObject()->name() +
                                " -> the movement type of a paged scroll view cannot be Elastic " + RealTime());
    }
    // Must be read before setNowValue, which adds it to the value: setting 0 then leaves the
    // content where it started.
    initOffset = view->content ? GetValue(view->content->anchoredPosition(), *view) : 0;
    setNowValue(0);
    TriggerPageChangeEvent();
    CheckAndSetMaxPage();
}

// Reads the content's real position, so moves made elsewhere are noticed; without content the last
// stored value is returned.
float PromotScrollListPageSelect::nowValue() {
    engine::ScrollRect* view = scrollRect();
    if (view != nullptr && view->content) {
        _nowValue = GetValue(view->content->anchoredPosition(), *view) - initOffset;
    }
    return _nowValue;
}

void PromotScrollListPageSelect::setNowValue(float value) {
    _nowValue = value;
    engine::ScrollRect* view = scrollRect();
    if (view == nullptr || !view->content) {
        return;
    }
    // The whole position is read first so that the other axis keeps its value. With initOffset 20
    // and value -300, the content goes to -280.
    engine::Vector2 position = view->content->anchoredPosition();
    SetValue(position, *view, initOffset + value);
    view->content->setAnchoredPosition(position);
}

int PromotScrollListPageSelect::GetPageOffset(float offset) {
    if (pageOffset == 0) {
        // This runs on each frame of a drag, so the error is logged once per component.
        if (!reportedNoPageOffset_) {
            reportedNoPageOffset_ = true;
            engine::Debug::LogError(gameObject()->name() + " -> pageOffset is 0: the list is not paged");
        }
        return 0;
    }
    // Rounds to the nearest page: with a pageOffset of 300, a drag of 160 gives 0.53 and so 1
    // page, while 140 gives 0.47 and so 0.
    return static_cast<int>(std::nearbyint(offset / pageOffset));
}

// The linked list's view takes precedence over the one assigned here and is stored in its place.
engine::ScrollRect* PromotScrollListPageSelect::scrollRect() {
    if (scrollList && scrollList->scrollRect && _scrollRect != scrollList->scrollRect) {
        _scrollRect = scrollList->scrollRect;
    }
    return _scrollRect.get();
}

float PromotScrollListPageSelect::GetValue(engine::Vector2 vector, const engine::ScrollRect& scrollRect) {
    if (scrollRect.horizontal == scrollRect.vertical) {
        engine::Debug::LogError("->  Error Scroll Direction Config! ->" + scrollRect.gameObject()->name() + " " +
                                RealTime());
        return 0;
    }
    return scrollRect.horizontal ? vector.x : vector.y;
}

void PromotScrollListPageSelect::SetValue(engine::Vector2& vector, const engine::ScrollRect& scrollRect, float value) {
    if (scrollRect.horizontal == scrollRect.vertical) {
        engine::Debug::LogError("->  Error Scroll Direction Config! ->" + scrollRect.gameObject()->name() + " " +
                                RealTime());
        return;
    }
    (scrollRect.horizontal ? vector.x : vector.y) = value;
}

// Just the first event of a drag gets past the check. It records the page and value that
// FollowDrag measures from, and restarts the clock for the quick swipe test.
void PromotScrollListPageSelect::OnDrag(engine::PointerEventData& eventData) {
    if (dragging || !eventData.dragging) {
        return;
    }
    Init();
    oldValue = nowValue();
    nowPointDownTime = 0;
    oldPage = _nowPage;
    oldPagePosition = oldValue;
    dragging = true;
}

void PromotScrollListPageSelect::OnEndDrag(engine::PointerEventData&) {
    Init();
    dragging = false;
    moveOffset = GetMoveOffset();
    const bool quick = nowPointDownTime < quickPageStepDuration && std::abs(moveOffset) >= quickPageStepMinOffset;
    // A short, fast swipe turns one page even if it was too small for rounding to do so; a drag
    // that already changed the page gets no extra step. The product has the same sign as the page
    // change in FollowDrag: pageOffset -300, moveOffset -40 and direction 1 give 12000, so the
    // step is 1.
    if (_nowPage == oldPage && quick) {
        PageStep(pageOffset * moveOffset * static_cast<float>(moveOffsetPageDirection) > 0 ? 1 : -1);
    }
    moveOffset = 0;
    oldValue = NowPageValue();
}

void PromotScrollListPageSelect::Update() {
    Init();
    CheckAndSetMaxPage();
    if (dragging) {
        FollowDrag();
    } else {
        Glide();
    }
}

void PromotScrollListPageSelect::FollowDrag() {
    nowPointDownTime += engine::Time::unscaledDeltaTime();
    moveOffset = GetMoveOffset();
    SetAndClampNowPageIndex(oldPage + moveOffsetPageDirection * GetPageOffset(moveOffset));
    // Computed from the value at the start of the drag plus the whole distance, so errors do not
    // build up over frames. The page is clamped but this position is not, so the content can be
    // pulled past the ends until Glide brings it back.
    setNowValue(oldValue + moveOffset * static_cast<float>(moveOffsetValueDirection));
    _inSnapingPosition = true;
}

void PromotScrollListPageSelect::Glide() {
    tempTargetValue = NowPageValue();
    const float current = nowValue();
    if (current == tempTargetValue) {
        _inSnapingPosition = false;
        return;
    }
    const float step = engine::Time::unscaledDeltaTime();
    float next = tempTargetValue;
    if (forceLinerMoveTime > 0) {
        // Constant speed, one page per forceLinerMoveTime seconds: 300 units in 0.5 s with a 0.02
        // s frame gives 12 units.
        next = engine::Math::MoveTowards(current, tempTargetValue, std::abs(pageOffset) / forceLinerMoveTime * step);
    } else if (std::abs(current - tempTargetValue) > 0.1f) {
        next = engine::Math::SmoothDamp(current, tempTargetValue, velocity, smoothTime, engine::Math::Infinity, step);
    }
    setNowValue(next);
    _inSnapingPosition = true;
}

} // namespace parkgame
