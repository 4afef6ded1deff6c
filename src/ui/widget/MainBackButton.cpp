/*
 * Handles a back press by trying three ways in order: cached panels, then the top panel of the
 * stack, then the back scene. A press goes from the click listener through the interval check in
 * OnBackClick to the static OnBackAction. Separately, Update asks NeedBackButton whether there is
 * anywhere to go, and shows or hides the button by the answer.
 */
#include "src/ui/widget/MainBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/UnlockTypePanel.h"
#include "src/shell/ChangeScene.h"
#include "src/ui/widget/WidgetManager.h"
#include "src/ui/widget/WidgetPopAndCacheButton.h"

namespace parkgame {

using Orvane::Widget::WidgetManager;

void MainBackButton::Describe(engine::TypeBuilder<MainBackButton>& t) {
    t.field("backButton", &MainBackButton::backButton)
        .field("backSceneName", &MainBackButton::backSceneName)
        .field("clickMinInterval", &MainBackButton::clickMinInterval)
        .field("lastClickTime", &MainBackButton::lastClickTime)
        .field("checkifNeedItem", &MainBackButton::checkifNeedItem)
        .field("conflitItems", &MainBackButton::conflitItems)
        .op("OnBackClick", &MainBackButton::OnBackClick);
}

void MainBackButton::Start() {
    lastClickTime = -1;
    if (backButton) {
        engine::Ref<MainBackButton> self(this);
        // The listener tests its Ref before use, so a click that comes after this component is
        // gone does nothing.
        clickListener_ = backButton->onClick.AddListener([self] {
            if (self) {
                self->OnBackClick();
            }
        });
    }
}

void MainBackButton::OnDestroy() {
    // An id of 0 means Start registered no listener, so there is none to remove.
    if (backButton && clickListener_ != 0) {
        backButton->onClick.RemoveListener(clickListener_);
    }
}

void MainBackButton::OnBackClick() {
    auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // An ignored press leaves lastClickTime alone, so the interval runs from the last accepted
    // one: at 1 second, presses at 5.0, 5.6 and 6.1 pass, fail and pass.
    if (lastClickTime >= 0 && now - lastClickTime < clickMinInterval) {
        engine::Debug::LogError("Ignore Double Click", this);
        return;
    }
    lastClickTime = now;
    OnBackAction(this, backSceneName);
}

bool MainBackButton::OnBackAction(engine::Component* sender, const std::string& backSceneName) {
    WidgetManager* manager = WidgetManager::Instance();
    if (manager != nullptr) {
        manager->ClearNullItems();
    }
    bool result = true;
    // Cached panels reopen only where a manager can hold them; elsewhere the back scene follows.
    if (manager != nullptr && WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) {
        WidgetPopAndCacheButton::PushCacheWidgets();
    } else if (manager == nullptr || manager->nowStackSize() == 0) {
        // The result is false just when this last way is reached with no scene name; the
        // notification below is posted even then.
        result = !backSceneName.empty();
        if (result) {
            ChangeScene::StartChange(backSceneName, 2);
        }
    } else {
        manager->Pop(true);
    }
    eventhub::EventHub::Default()->PostNotification(sender, kUnchooseNotification);
    return result;
}

bool MainBackButton::NeedBackButton(const std::string& backSceneName) {
    WidgetManager* manager = WidgetManager::Instance();
    if (manager != nullptr) {
        manager->ClearNullItems();
    }
    if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false) || (manager != nullptr && manager->nowStackSize() > 0)) {
        return true;
    }
    return !backSceneName.empty();
}

void MainBackButton::Update() {
    if (!checkifNeedItem) {
        return;
    }
    bool need = NeedBackButton(backSceneName);
    if (backButton) {
        // Hiding by zero scale leaves the object active, so Update can still bring the button
        // back.
        backButton->transform()->setLocalScale(need ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
    }
    UnlockTypePanel::ToggleOjectActive(&conflitItems, !need);
}

} // namespace parkgame
