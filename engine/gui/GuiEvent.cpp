/*
 * Keeps the single event shared by the whole GUI; taking it overwrites its type, so the original
 * type is gone afterwards.
 */
#include "engine/gui/GuiEvent.h"

#include "engine/gui/GuiContext.h"

namespace engine {

GuiEvent& GuiEvent::current() {
    static GuiEvent event;
    return event;
}

void GuiEvent::Use() {
    if (type == GuiEventType::Repaint || type == GuiEventType::Layout) {
        detail::GuiError("GuiEvent::Use: a layout or repaint event cannot be used; every control needs it");
        return;
    }
    type = GuiEventType::Used;
}

} // namespace engine
