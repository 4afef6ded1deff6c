/*
 * Fills a scrolling list with game cards and keeps the scroll content as long as those cards need.
 * New games are appended to infos, FillInfos brings the card pool up to that count and fills the
 * new range, and UpdateScrollSizeState then switches the state marks and sizes the content, at
 * once and again after a delay. Sizing picks its formula from the kind of layout group and ends in
 * SetSizeWithCurrentAnchors. Scrolling is separate: it tweens the scrollbar's value, with one
 * tween held at a time. The pool must be brought up to date before the marks, because they look at
 * items.
 */
#include "src/promo/PromotScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/text/Format.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "packages/tween/Tweens.h"
#include "packages/tween/UiTweens.h"
#include "src/promo/PromotDebug.h"
#include "src/ui/ScrollRectAdjust.h"

namespace parkgame {

namespace {

constexpr float kScrollDuration = 0.5f;
constexpr float kResizeAgainDelay = 0.5f;

float Axis(engine::Vector2 value, int axis) {
    return ScrollRectAdjust::GetVectorAxisValue(axis, value);
}

} // namespace

// Init and LoadNextPage are virtual, so calling them through these member pointers still reaches a
// derived class's override.
void PromotScrollList::Describe(engine::TypeBuilder<PromotScrollList>& t) {
    t.field("scrollRect", &PromotScrollList::scrollRect)
        .field("scrollbarValueType", &PromotScrollList::scrollbarValueType)
        .field("itemParent", &PromotScrollList::itemParent)
        .field("layoutGroup", &PromotScrollList::layoutGroup)
        .field("itemPrefab", &PromotScrollList::itemPrefab)
        .field("maxCountLimit", &PromotScrollList::maxCountLimit)
        .field("showDebugLog", &PromotScrollList::showDebugLog)
        .field("limitMinShowAreaSize", &PromotScrollList::limitMinShowAreaSize)
        .field("layoutElementPreset", &PromotScrollList::layoutElementPreset)
        .field("emptyItemFlags", &PromotScrollList::emptyItemFlags)
        .field("hasItemsFlags", &PromotScrollList::hasItemsFlags)
        .field("loadingMoreContentFlags", &PromotScrollList::loadingMoreContentFlags)
        .field("dragToLoadMoreContentFlags", &PromotScrollList::dragToLoadMoreContentFlags)
        .field("hasLoadAllContentFlags", &PromotScrollList::hasLoadAllContentFlags)
        .field("additionElements", &PromotScrollList::additionElements)
        .op("Init", &PromotScrollList::Init)
        .op("LoadNextPage", &PromotScrollList::LoadNextPage)
        .op("UpdateScrollSizeState", &PromotScrollList::UpdateScrollSizeState)
        .op("CaculateScrollContentSize", &PromotScrollList::CaculateScrollContentSize)
        .op("ScrollToStart", &PromotScrollList::ScrollToStart)
        .op("ScrollToEnd", &PromotScrollList::ScrollToEnd)
        .op("ScrollPageOffset", &PromotScrollList::ScrollPageOffset);
}

// An end index of -1 means no upper bound, so games already in infos get their cards here. With no
// games this still sets the marks and the content size.
void PromotScrollList::Init() {
    FillInfos(0, -1);
    UpdateScrollSizeState();
}

// The base version requests nothing and just refreshes the marks and the size; a derived list can
// override it to fetch more.
void PromotScrollList::LoadNextPage() {
    UpdateScrollSizeState();
}

// Both handles may still have work pending on this list or its scrollbar, so they are stopped
// before it goes away.
void PromotScrollList::OnDestroy() {
    scrollTween_.Kill();
    resizeLater_.Kill();
}

// The signature of operation matches both SetInfos and AddInfos, so one wrapper serves replacing
// and appending.
GetGameInfoRequest::Callback PromotScrollList::Answer(void (PromotScrollList::*operation)(const PromotGameList*)) {
    engine::Ref<PromotScrollList> self(this);
    return [self, operation](const PromotGameList* games) {
        if (self) {
            (self.get()->*operation)(games);
        }
    };
}

// The cards in items are kept and refilled from index 0 instead of being created again. games must
// not point at infos itself, since the clear would empty it before it is read.
void PromotScrollList::SetInfos(const PromotGameList* games) {
    infos.clear();
    AddInfos(games);
}

void PromotScrollList::AddInfos(const PromotGameList* games) {
    // A null or empty answer is taken as the end of the content: nothing is appended, but the
    // marks still have to change.
    if (games == nullptr || games->empty()) {
        hasLoadAllContent = true;
        UpdateScrollSizeState();
        return;
    }
    // Taken before the insert, so that FillInfos touches just the new games and leaves earlier
    // cards as they are.
    const int start = count();
    auto end = games->end();
    // With a limit of 10, 8 games held and 5 arriving, 13 exceeds 10, so the first 2 are taken and
    // the list counts as complete. Reaching exactly 10 does not set the flag here. The max with 0
    // keeps end from falling before begin when the list is already over the limit. A limit of 0 or
    // less means no limit.
    if (maxCountLimit > 0 && start + static_cast<int>(games->size()) > maxCountLimit) {
        end = games->begin() + std::max(maxCountLimit - start, 0);
        hasLoadAllContent = true;
    }
    infos.insert(infos.end(), games->begin(), end);
    FillInfos(start, -1);
    UpdateScrollSizeState();
}

// Fills the cards from startIndex to endIndex inclusive; a negative endIndex runs to the last
// card, and a negative startIndex is treated as 0.
void PromotScrollList::FillInfos(int startIndex, int endIndex) {
    const int n = count();
    MakeItems(items, itemPrefab.get(), n);
    // MakeItems can stop short, for instance without a template, so the range is bounded by the
    // cards that exist as well as by the games.
    const int last = std::min(n, static_cast<int>(items.size()));
    auto inRange = [&](int index) { return index < last && (endIndex < 0 || index <= endIndex); };
    const int first = std::max(startIndex, 0);
    for (int index = first; inRange(index); ++index) {
        PromotDetailFillItem* card = items[static_cast<std::size_t>(index)].get();
        // MakeItems was called without a parent, so cards are moved under itemParent here, before
        // they are filled.
        if (itemParent && card->transform()->parent() != itemParent.get()) {
            card->transform()->SetParent(itemParent.get(), false);
        }
        if (itemPrefab) {
            card->transform()->setLocalScale(itemPrefab->transform()->localScale());
        }
        card->FillInfo(infos[static_cast<std::size_t>(index)]);
    }
    // A second pass, so that every card in the range is filled before the first event call. True
    // goes to the card that closes the range: with 10 games and cards, FillInfos(5, 7) passes it
    // at 7 and FillInfos(5, -1) at 9.
    for (int index = first; inRange(index); ++index) {
        const bool send = index == n - 1 || (endIndex >= 0 && index == endIndex);
        items[static_cast<std::size_t>(index)]->SendDisplayedPromotEvent(send);
    }
}

// The loading and drag marks exclude each other through pending, and both go off once everything
// is loaded. Call this after a change to items, to the request or to hasLoadAllContent, since
// nothing here watches them.
void PromotScrollList::UpdateScrollSizeState() {
    const bool hasItems = !items.empty();
    const bool pending = InRequesting();
    PromotDetailFillItem::SetActive(emptyItemFlags, !hasItems);
    PromotDetailFillItem::SetActive(hasItemsFlags, hasItems);
    PromotDetailFillItem::SetActive(loadingMoreContentFlags, hasItems && pending && !hasLoadAllContent);
    PromotDetailFillItem::SetActive(dragToLoadMoreContentFlags, hasItems && !pending && !hasLoadAllContent);
    PromotDetailFillItem::SetActive(hasLoadAllContentFlags, hasLoadAllContent);
    CaculateScrollContentSize();
    // Replaces a pass still waiting from an earlier call, so several updates in a row leave one
    // delayed pass, counted from the last of them.
    resizeLater_.Kill();
    engine::Ref<PromotScrollList> self(this);
    // Sized again once the cards' own layout has settled; the call dies with the list.
    resizeLater_ = tween::DelayedCall(kResizeAgainDelay, [self] {
                       if (self) {
                           self->CaculateScrollContentSize();
                       }
                   }).SetTarget(self);
}

void PromotScrollList::CaculateScrollContentSize() {
    // The template's own layout element stands in when none was assigned. Its minimum width and
    // height are used as the size of one card, so they must be set for the result to mean
    // anything.
    if (!layoutElementPreset && itemPrefab) {
        layoutElementPreset = itemPrefab->GetComponent<engine::LayoutElement>();
    }
    if (!scrollRect || !layoutGroup || !layoutElementPreset) {
        return;
    }
    auto* view = engine::RectTransform::Of(scrollRect->transform());
    const engine::Vector2 showArea = view != nullptr ? view->rect().size() : engine::Vector2{0, 0};
    const int n = count();
    const engine::Vector2 cell{layoutElementPreset->minWidth(), layoutElementPreset->minHeight()};
    const engine::RectOffset& padding = layoutGroup->padding();
    // Axis 0 is horizontal and 1 vertical throughout. A line layout that is not horizontal is
    // taken as vertical, and the length is computed along the layout's own direction rather than
    // the scroll view's flags.
    if (auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(layoutGroup.get())) {
        const int axis = dynamic_cast<engine::HorizontalLayoutGroup*>(line) != nullptr ? 0 : 1;
        const float paddingSum = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        float size =
            GetMinLayoutSize(n, Axis(cell, axis), line->spacing(), paddingSum) + CaculateAdditionLayoutSize(axis);
        // Stretches short content to the view: a computed size of 300 in a view of 500 becomes
        // 500, while 800 stays 800.
        if (limitMinShowAreaSize) {
            size = std::max(size, Axis(showArea, axis));
        }
        DebugSize(axis == 0 ? "Horizontal" : "Vertical", Axis(showArea, axis), size, cell);
        SetSizeWithCurrentAnchors(axis, size);
        return;
    }
    if (dynamic_cast<engine::GridLayoutGroup*>(layoutGroup.get()) != nullptr) {
        CaculateGridSize(n, cell);
    }
}

// Sizes a grid in two steps: how many cells fit in one line, then how many lines the cards fill.
// It needs exactly one scroll direction, because that decides which axis grows. The caller has
// already checked scrollRect and that layoutGroup is a grid, which the static_cast relies on.
void PromotScrollList::CaculateGridSize(int n, engine::Vector2 cell) {
    if (scrollRect->horizontal == scrollRect->vertical || !itemParent) {
        return;
    }
    auto* grid = static_cast<engine::GridLayoutGroup*>(layoutGroup.get());
    // The grid must lay out with the same cell size that the line count below is computed from.
    grid->setCellSize(cell);
    const engine::Vector2 parentSize = itemParent->rect().size();
    const engine::Vector2 showArea = engine::RectTransform::Of(scrollRect->transform())->rect().size();
    const engine::RectOffset& padding = grid->padding();
    // Lines run across the scroll axis; the scroll axis counts them.
    const int axis = scrollRect->vertical ? 1 : 0;
    const int across = 1 - axis;
    const auto paddingOn = [&padding](int on) {
        return static_cast<float>(on == 0 ? padding.horizontal() : padding.vertical());
    };
    const int perLine = GetMaxElementCount(Axis(parentSize, across), Axis(cell, across), Axis(grid->spacing(), across),
                                           paddingOn(across));
    // Rounds up, so a partly filled line counts whole: 7 cards at 3 per line give 9 / 3 = 3 lines,
    // 6 give 8 / 3 = 2, and 0 give 2 / 3 = 0. perLine is at least 1, so the division is defined.
    const int lines = (n + perLine - 1) / perLine;
    float size = GetMinLayoutSize(lines, Axis(cell, axis), Axis(grid->spacing(), axis), paddingOn(axis)) +
                 CaculateAdditionLayoutSize(axis);
    if (limitMinShowAreaSize) {
        size = std::max(size, Axis(showArea, axis));
    }
    DebugSize(axis == 1 ? "Grid Vertical" : "Grid Horizontal", Axis(showArea, axis), size, cell,
              engine::text::Format(" perLine {0} spacing {1},{2} padding {3},{4}", perLine, grid->spacing().x,
                                   grid->spacing().y, paddingOn(0), paddingOn(1)));
    SetSizeWithCurrentAnchors(axis, size);
}

// extra is joined straight onto the element size, so a caller's text has to begin with its own
// space.
void PromotScrollList::DebugSize(const std::string& kind, float showArea, float target, engine::Vector2 cell,
                                 const std::string& extra) const {
    if (!showDebugLog) {
        return;
    }
    PromotDebug::Log(engine::text::Format("{0} {1} count {2} showArea {3} target {4} element {5}x{6}{7}",
                                          gameObject()->name(), kind, count(), showArea, target, cell.x, cell.y,
                                          extra));
}

// Adds up the current rect sizes of the extra elements along the axis, with no spacing between
// them. Null entries are logged with their index and skipped, and inactive ones take no room.
float PromotScrollList::CaculateAdditionLayoutSize(int axis) const {
    float size = 0;
    for (std::size_t index = 0; index < additionElements.size(); ++index) {
        const engine::Ref<engine::LayoutElement>& element = additionElements[index];
        if (!element) {
            PromotDebug::LogError(gameObject()->name() +
                                  engine::text::Format(" additionElements[{0}] is null!", static_cast<int>(index)));
            continue;
        }
        if (!element->gameObject()->activeInHierarchy()) {
            continue;
        }
        auto* rect = engine::RectTransform::Of(element->transform());
        size += rect != nullptr ? Axis(rect->rect().size(), axis) : 0;
    }
    return size;
}

void PromotScrollList::SetSizeWithCurrentAnchors(int axis, float size) {
    if (!scrollRect || !scrollRect->content) {
        return;
    }
    engine::RectTransform* content = scrollRect->content.get();
    content->SetSizeWithCurrentAnchors(
        axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical, size);
    // When the cards sit directly in the content, the anchor changes below would disturb the size
    // just set.
    if (!itemParent || itemParent.get() == content) {
        return;
    }
    // Anchors at opposite corners tie the card parent to the content, so it follows later size
    // changes.
    itemParent->setAnchorMin({0, 0});
    itemParent->setAnchorMax({1, 1});
    itemParent->setPivot({0.5f, 0.5f});
    itemParent->setOffsetMin({0, 0});
    itemParent->setOffsetMax({1, 1});
}

float PromotScrollList::GetMinLayoutSize(int count, float elementSize, float spacing, float padding) {
    // No spacing term for an empty line: it would make the size smaller than the padding.
    return ScrollRectAdjust::GetMinLayoutSize(count, elementSize, count > 0 ? spacing : 0, padding);
}

int PromotScrollList::GetMaxElementCount(float layoutSize, float elementSize, float spacing, float padding) {
    // With no positive distance from one element to the next a count has no meaning; 1 keeps it
    // usable as a divisor in CaculateGridSize.
    if (elementSize + spacing <= 0) {
        return 1;
    }
    return std::max(ScrollRectAdjust::GetMaxElementCount(layoutSize, elementSize, spacing, padding), 1);
}

// The vertical bar wins when both directions are enabled. The result can be null, which both
// callers check.
engine::Scrollbar* PromotScrollList::scrollbar() const {
    if (!scrollRect) {
        return nullptr;
    }
    return scrollRect->vertical ? scrollRect->verticalScrollbar() : scrollRect->horizontalScrollbar();
}

void PromotScrollList::ScrollToPosition(float value) {
    engine::Scrollbar* bar = scrollbar();
    if (bar == nullptr) {
        return;
    }
    // An earlier scroll still running would write to the same bar, so the newest request replaces
    // it. SetUpdate(true) makes the tween ignore the time scale, so it also runs while the game is
    // paused that way.
    scrollTween_.Kill();
    scrollTween_ = tween::Scroll(bar, value, kScrollDuration).SetUpdate(true);
}

// Moves by whole views; a positive pageStep leads away from the start of the list, whichever end
// of the bar that is.
void PromotScrollList::ScrollPageOffset(int pageStep) {
    engine::Scrollbar* bar = scrollbar();
    if (bar == nullptr) {
        return;
    }
    const float size = bar->size();
    // A scrollbar as large as its track has no page to go to.
    if (size >= 1) {
        return;
    }
    const int step = scrollbarValueType == ScrollbarValueType::OneToZero ? -pageStep : pageStep;
    // The bar's value covers just the hidden part of the content, so one view is size / (1 - size)
    // of it. With size 0.25 that is 0.25 / 0.75, about 0.33: from value 1 in OneToZero, one step
    // forward goes to about 0.67. The start is the bar's present value, so a call during a tween
    // counts from where the bar is, not from its target.
    ScrollToPosition(engine::Math::Clamp01(bar->value() + size / (1 - size) * static_cast<float>(step)));
}

// Finds the references from the hierarchy: the first child of the content becomes the card parent,
// and the layout group is looked up on it. If the content is missing or has no children,
// scrollRect has been replaced but itemParent and layoutGroup keep their values.
void PromotScrollList::GetItems() {
    scrollRect = GetComponentInChildren<engine::ScrollRect>(true);
    if (!scrollRect || !scrollRect->content || scrollRect->content->childCount() == 0) {
        return;
    }
    itemParent = engine::RectTransform::Of(scrollRect->content->GetChild(0));
    layoutGroup = itemParent ? itemParent->GetComponent<engine::LayoutGroup>() : nullptr;
}

} // namespace parkgame
