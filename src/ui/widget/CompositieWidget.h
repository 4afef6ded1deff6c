/*
 * Declares a tabbed panel in which an id, a button and a panel make up one tab. Control enters
 * through Update, which hands straight over to UpdateWidget, so the engine's hook and a direct
 * call from a panel's owner run the same code.
 */
#pragma once

#include <string>
#include <vector>

#include "src/ui/widget/ThreeStateButton.h"
#include "src/ui/widget/Widget.h"

namespace parkgame::Orvane::Widget {

// A panel with tabs: one tab panel shows at a time, and its button shows as chosen.
class CompositieWidget : public Widget {
    ENGINE_COMPONENT_NAMED(CompositieWidget, Widget, "Orvane.Widget.CompositieWidget")
public:
    struct TabWidgetElement {
        WidgetName id = WidgetName::None;
        engine::Ref<ThreeStateButton> tabButton;
        engine::Ref<Widget> tabWidget;

        static void Describe(engine::RecordBuilder<TabWidgetElement>& t) {
            t.field("id", &TabWidgetElement::id)
                .field("tabButton", &TabWidgetElement::tabButton)
                .field("tabWidget", &TabWidgetElement::tabWidget);
        }
    };

    bool hasInited = false;
    // Held by value: this is a copy of a tab's entry, not a link into tabWidgets, so sorting or
    // refilling the vector leaves it as it was, and a later edit to the entry does not reach it.
    TabWidgetElement currentElement;
    std::vector<TabWidgetElement> tabWidgets;
    std::vector<engine::Ref<Widget>> autoUpdateWidgets;

    static void Describe(engine::TypeBuilder<CompositieWidget>& t);

    void UpdateWidget() override;
    void ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween);
    void ChangeToWidget(const TabWidgetElement& previous, const TabWidgetElement& next, bool isPlayHideTween,
                        bool isPlayShowTween);
    void ToggleTabWidget(Widget* panel, bool flag);
    void ChangeToTopAavaiableWidget();
    void CheckInitTabWidgets();
    const TabWidgetElement* GetTabWidget(WidgetName id) const;
    void SortTabWidgets();
    // The id of the current tab; None before the first.
    WidgetName CurrentTabId() const;

    void Update() override { UpdateWidget(); }
};

} // namespace parkgame::Orvane::Widget
