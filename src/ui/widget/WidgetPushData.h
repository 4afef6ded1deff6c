/*
 * Holds the arguments of one WidgetManager push as plain data, so that a request can be filled
 * from described fields, kept, and carried out later.
 */
#pragma once

#include <string>

#include "engine/core/TypeInfo.h"
#include "src/ui/widget/WidgetName.h"

namespace parkgame::Orvane::Widget {

// A declaration is enough, as only a pointer to Widget is used here.
class Widget;

// A request to open a panel, held by buttons and scenes.
struct WidgetPushData {
    // With None, the id is opened as a panel of its own.
    WidgetName compositieId = WidgetName::None;
    WidgetName id = WidgetName::None;
    bool isPlayHideTween = true;
    // False closes the panel that was on top; true leaves it beneath the new one.
    bool lastActive = false;
    bool lastInteractive = false;
    bool firstChild = false;
    bool isPlayShowTween = true;

    // Needed because the constructor below suppresses the implicit one.
    WidgetPushData() = default;
    // Leaves compositieId at None.
    WidgetPushData(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive, bool firstChild,
                   bool isPlayShowTween)
        : id(id), isPlayHideTween(isPlayHideTween), lastActive(lastActive), lastInteractive(lastInteractive),
          firstChild(firstChild), isPlayShowTween(isPlayShowTween) {}

    static void Describe(engine::RecordBuilder<WidgetPushData>& t) {
        t.field("compositieId", &WidgetPushData::compositieId)
            .field("id", &WidgetPushData::id)
            .field("isPlayHideTween", &WidgetPushData::isPlayHideTween)
            .field("lastActive", &WidgetPushData::lastActive)
            .field("lastInteractive", &WidgetPushData::lastInteractive)
            .field("firstChild", &WidgetPushData::firstChild)
            .field("isPlayShowTween", &WidgetPushData::isPlayShowTween);
    }

    // Pushes the request on the scene's widget manager; none without a manager.
    Widget* Push() const;
    std::string ToString() const;
};

} // namespace parkgame::Orvane::Widget
