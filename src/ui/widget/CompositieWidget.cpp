/*
 * Manages a set of tabs, each pairing a button with a widget, and keeps the chosen one in
 * currentElement. Requests by id go through the lazy set-up and a lookup, then join
 * ChangeToTopAavaiableWidget in the overload that does the actual switch. That overload hides the
 * old widget, moves the button highlight and shows the new widget.
 */
#include "src/ui/widget/CompositieWidget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"

namespace parkgame::Orvane::Widget {

namespace {

void SetChosen(const engine::Ref<ThreeStateButton>& button, bool chosen) {
    if (button) {
        button->SetChoosed(chosen);
    }
}

} // namespace

void CompositieWidget::Describe(engine::TypeBuilder<CompositieWidget>& t) {
    t.field("hasInited", &CompositieWidget::hasInited)
        .field("tabWidgets", &CompositieWidget::tabWidgets)
        .field("autoUpdateWidgets", &CompositieWidget::autoUpdateWidgets)
        .op("ChangeToTopAavaiableWidget", &CompositieWidget::ChangeToTopAavaiableWidget)
        .op("SortTabWidgets", &CompositieWidget::SortTabWidgets);
}

void CompositieWidget::UpdateWidget() {
    Widget::UpdateWidget();
    for (const engine::Ref<Widget>& widget : autoUpdateWidgets) {
        if (widget) {
            widget->UpdateWidget();
        }
    }
}

// Runs its work once, on the first change or toggle: widgets get their ids from the list and start
// hidden without a tween.
void CompositieWidget::CheckInitTabWidgets() {
    if (hasInited) {
        return;
    }
    hasInited = true;
    for (const TabWidgetElement& element : tabWidgets) {
        if (element.tabWidget) {
            element.tabWidget->setId(element.id);
            element.tabWidget->Hide(false);
        }
        SetChosen(element.tabButton, false);
    }
}

void CompositieWidget::ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween) {
    CheckInitTabWidgets();
    // Asking for the tab already shown does nothing, so its tweens don't replay.
    if (currentElement.tabWidget && currentElement.tabWidget->Id() == id) {
        return;
    }
    const TabWidgetElement* next = GetTabWidget(id);
    // An unknown id is logged and leaves the current tab in place.
    if (next == nullptr) {
        engine::Debug::LogError(gameObject()->name() + " -> Didn't contain target widget :" + engine::EnumToString(id) +
                                    " -> " + engine::text::FormatFloat(engine::Time::time()),
                                this);
        return;
    }
    ChangeToWidget(currentElement, *next, isPlayHideTween, isPlayShowTween);
}

void CompositieWidget::ChangeToWidget(const TabWidgetElement& previous, const TabWidgetElement& next,
                                      bool isPlayHideTween, bool isPlayShowTween) {
    // The copy is needed because callers pass currentElement itself as previous. Without it, the
    // next assignment would change previous too, and the new widget would be hidden instead of the
    // old one.
    TabWidgetElement leaving = previous;
    currentElement = next;
    if (leaving.tabWidget) {
        leaving.tabWidget->Hide(isPlayHideTween);
    }
    // Cleared before the new button is set, so a button shared by both elements ends up chosen.
    SetChosen(leaving.tabButton, false);
    SetChosen(next.tabButton, true);
    if (next.tabWidget) {
        // Later siblings draw over earlier ones in a UI hierarchy, so this brings the new widget
        // to the front of its parent.
        next.tabWidget->transform()->SetAsLastSibling();
        next.tabWidget->Show(isPlayShowTween);
    }
}

void CompositieWidget::ToggleTabWidget(Widget* panel, bool flag) {
    CheckInitTabWidgets();
    if (panel == nullptr) {
        return;
    }
    for (const TabWidgetElement& element : tabWidgets) {
        // The flag shows or hides the tab's button, not the panel; the comparison avoids needless
        // SetActive calls.
        if (element.id == panel->Id() && element.tabButton && element.tabButton->gameObject()->activeSelf() != flag) {
            element.tabButton->gameObject()->SetActive(flag);
        }
    }
    // The buttons were updated above, so the search for a replacement skips the one just hidden.
    if (currentElement.tabWidget.get() == panel && !flag) {
        ChangeToTopAavaiableWidget();
    }
}

void CompositieWidget::ChangeToTopAavaiableWidget() {
    for (const TabWidgetElement& element : tabWidgets) {
        if (element.tabButton && element.tabButton->gameObject()->activeSelf()) {
            // List order decides which tab is on top. This skips the same-id check, so a tab that
            // is already current is hidden and shown again. With no active button, nothing
            // changes.
            ChangeToWidget(currentElement, element, true, true);
            return;
        }
    }
}

// The first match wins if ids repeat. The pointer refers into tabWidgets and is valid only until
// that list is reordered or resized.
const CompositieWidget::TabWidgetElement* CompositieWidget::GetTabWidget(WidgetName id) const {
    for (const TabWidgetElement& element : tabWidgets) {
        if (element.id == id) {
            return &element;
        }
    }
    return nullptr;
}

void CompositieWidget::SortTabWidgets() {
    auto siblingIndex = [](const TabWidgetElement& element) {
        // Elements without a button get -1 and so sort ahead of real sibling indexes, which start
        // at 0.
        return element.tabButton ? element.tabButton->transform()->GetSiblingIndex() : -1;
    };
    std::stable_sort(tabWidgets.begin(), tabWidgets.end(),
                     [&](const auto& a, const auto& b) { return siblingIndex(a) < siblingIndex(b); });
}

WidgetName CompositieWidget::CurrentTabId() const {
    return currentElement.id;
}

} // namespace parkgame::Orvane::Widget
