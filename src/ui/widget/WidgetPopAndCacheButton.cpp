/*
 * Empties the panel stack into a static list of push requests on one press and replays that list
 * on the next. CacheWidgets reads the top, records how to reopen it and pops it until the stack is
 * empty; PushCacheWidgets hands the list to the manager of the current scene.
 */
#include "src/ui/widget/WidgetPopAndCacheButton.h"

#include "engine/log/Debug.h"
#include "src/ui/widget/WidgetManager.h"

namespace parkgame {

using Orvane::Widget::Widget;
using Orvane::Widget::WidgetManager;
using Orvane::Widget::WidgetPushData;

void WidgetPopAndCacheButton::Describe(engine::TypeBuilder<WidgetPopAndCacheButton>& t) {
    t.field("button", &WidgetPopAndCacheButton::button).op("OnButtonClick", &WidgetPopAndCacheButton::OnButtonClick);
}

void WidgetPopAndCacheButton::Start() {
    if (button) {
        // The listener may outlive this component, so it checks a Ref before calling.
        engine::Ref<WidgetPopAndCacheButton> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->OnButtonClick();
            }
        });
    }
}

void WidgetPopAndCacheButton::OnButtonClick() {
    if (!cacheWidgets.empty()) {
        CheckPushCacheWidgets(true);
        return;
    }
    CacheWidgets();
}

void WidgetPopAndCacheButton::CacheWidgets() {
    if (!cacheWidgets.empty()) {
        engine::Debug::LogError("Already Cache widgets before, Please push it before cache widgets again");
    }
    WidgetManager* manager = WidgetManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // Destroyed panels are dropped first, so that each step reads a live top.
    for (manager->ClearNullItems(); manager->nowStackSize() > 0; manager->ClearNullItems()) {
        Widget* top = manager->GetTopWidget();
        Widget* lower = manager->GetWidget(1);
        // Whether the lower panel is interactable must be read before the Pop below, which makes
        // it interactable.
        WidgetPushData request(top->Id(), false, true, lower != nullptr && lower->Interactable(),
                               top->transform()->GetSiblingIndex() == 0, true);
        // Panels come off from the top, so inserting at the front leaves the list bottom first,
        // the order in which PushWidgets must open them.
        cacheWidgets.insert(cacheWidgets.begin(), request);
        manager->Pop(false);
    }
}

bool WidgetPopAndCacheButton::CheckPushCacheWidgets(bool pushCache) {
    WidgetManager* manager = WidgetManager::Instance();
    bool stackEmpty = manager == nullptr || manager->nowStackSize() == 0;
    // Worked out before the push, which empties the cache and fills the stack.
    bool result = !cacheWidgets.empty() && stackEmpty;
    if (pushCache) {
        PushCacheWidgets();
    }
    return result;
}

void WidgetPopAndCacheButton::PushCacheWidgets() {
    WidgetManager* manager = WidgetManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->PushWidgets(cacheWidgets);
    cacheWidgets.clear();
}

} // namespace parkgame
