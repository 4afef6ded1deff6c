/*
 * Keeps the page state of a paged list and converts between element index, page index and content
 * position. Page changes asked for by step go through `SetAndClampNowPageIndex`, while the
 * position is read and written through `nowValue` and `setNowValue`. A page and its position are
 * tied by `pageOffset` alone, so both sides have to use the same origin. `Start` runs `Init`.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "src/promo/PromotScrollList.h"

namespace parkgame {

// Pages a game list: while dragged the content follows the finger and the page under it is tracked; a
// quick flick turns one page; otherwise the content glides to its page, in real time. Positions are
// counted from where the content stood when paging began (`initOffset`).
class PromotScrollListPageSelect : public engine::Behaviour,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
    ENGINE_COMPONENT(PromotScrollListPageSelect, engine::Behaviour)
public:
    engine::Event<> pageChangeEvent;
    engine::Ref<PromotScrollList> scrollList;
    engine::Ref<engine::ScrollRect> _scrollRect;
    int pageElementCount = 1;
    int _nowPage = 0;
    int _maxPage = 5;
    float pageOffset = 100;
    bool dragging = false;
    bool _inSnapingPosition = false;
    float forceLinerMoveTime = -1;
    float smoothTime = 0.2f;
    float velocity = 0;
    float moveOffset = 0;
    int moveOffsetPageDirection = 1;
    int moveOffsetValueDirection = 1;
    float oldPagePosition = 0;
    float quickPageStepDuration = 0.25f;
    float quickPageStepMinOffset = 30;
    float nowPointDownTime = 0;
    int oldPage = 0;
    bool inited = false;
    float initOffset = 0;
    float oldValue = 0;
    float tempTargetValue = 0;
    float _nowValue = 0;

    static void Describe(engine::TypeBuilder<PromotScrollListPageSelect>& t);

    int nowPage() const { return _nowPage; }
    void setNowPage(int page);
    int maxPage() const { return _maxPage; }
    void setMaxPage(int pages);
    bool inSnapingPosition() const { return _inSnapingPosition; }
    void SetAndClampNowPageIndex(int page, bool withoutTween = false);
    // Adds the step to the current page with no range check of its own; a negative step goes back.
    void PageStep(int step, bool withoutTween = false) { SetAndClampNowPageIndex(_nowPage + step, withoutTween); }
    void SetMaxPage(int totalCount);
    void SetMaxPage(int totalCount, int elementCount);
    void CheckAndSetMaxPage();
    void FixToPagePosition();
    // Fires without comparing pages, so the caller decides whether a change took place.
    void TriggerPageChangeEvent() { pageChangeEvent.Invoke(); }
    void Init();
    // The content position, counted from `initOffset`.
    float nowValue();
    void setNowValue(float value);
    float Getter() { return nowValue(); }
    void Setter(float value) { setNowValue(value); }
    int GetPageOffset(float offset);
    // With a `pageOffset` of 100, page 0 lies at 0 and page 3 at 300, relative to `initOffset`.
    float PageValue(int page) const { return pageOffset * static_cast<float>(page); }
    float NowPageValue() const { return PageValue(_nowPage); }
    // Integer division rounds down: with 4 elements a page, elements 0 to 3 are on page 0 and
    // element 4 is on page 1.
    int GetElementPageIndex(int elementIndex) const { return elementIndex / PerPage(); }
    // The sign gives the direction of the move. `oldPagePosition` must be counted from
    // `initOffset` too, as `nowValue` is.
    float GetMoveOffset() { return nowValue() - oldPagePosition; }
    static float GetNearstTargetValue(float current, float target) {
        (void)current;
        return target;
    }
    engine::ScrollRect* scrollRect();
    static float GetValue(engine::Vector2 vector, const engine::ScrollRect& scrollRect);
    static void SetValue(engine::Vector2& vector, const engine::ScrollRect& scrollRect, float value);

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void Start() override { Init(); }
    void Update() override;

private:
    // A count below 1 acts as 1, which keeps `GetElementPageIndex` from dividing by zero.
    int PerPage() const { return pageElementCount < 1 ? 1 : pageElementCount; }
    void FollowDrag();
    void Glide();

    bool reportedNoPageOffset_ = false;
};

} // namespace parkgame
