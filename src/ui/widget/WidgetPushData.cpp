/*
 * Forwards a stored request to the current widget manager and renders it as text.
 */
#include "src/ui/widget/WidgetPushData.h"

#include "src/ui/widget/WidgetManager.h"

namespace parkgame::Orvane::Widget {

namespace {
std::string BoolText(bool value) {
    return value ? "True" : "False";
}
} // namespace

Widget* WidgetPushData::Push() const {
    WidgetManager* manager = WidgetManager::Instance();
    return manager != nullptr ? manager->Push(compositieId, id, isPlayHideTween, lastActive, lastInteractive,
                                              firstChild, isPlayShowTween)
                              : nullptr;
}

// Gives the two ids and the first three flags, without firstChild and isPlayShowTween; a default
// request reads "None, None, True, False, False".
std::string WidgetPushData::ToString() const {
    return engine::EnumToString(compositieId) + ", " + engine::EnumToString(id) + ", " + BoolText(isPlayHideTween) +
           ", " + BoolText(lastActive) + ", " + BoolText(lastInteractive);
}

} // namespace parkgame::Orvane::Widget
