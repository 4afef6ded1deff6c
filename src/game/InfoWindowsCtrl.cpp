/*
 * Builds message windows from a template and routes button clicks back to whoever asked. AddInfo
 * and AddWatchInfo both go through Open, record the new window in `sington`, then fill in its
 * text, targets and button set. A question answers by sending a stored method name to
 * `messTarget`, while an unlock window passes its clicks to the ItemBuyButton in `item`. Only
 * windows with an item are kept beneath another, so at most two are linked through `beneath_`, and
 * OnDestroy uses that link to restore `sington`.
 */
#include "src/game/InfoWindowsCtrl.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "src/game/ItemBuyButton.h"

namespace parkgame {

void InfoWindowsCtrl::Describe(engine::TypeBuilder<InfoWindowsCtrl>& t) {
    t.field("info", &InfoWindowsCtrl::info)
        .field("body", &InfoWindowsCtrl::body)
        .field("ok", &InfoWindowsCtrl::ok)
        .field("yes", &InfoWindowsCtrl::yes)
        .field("no", &InfoWindowsCtrl::no)
        .field("close", &InfoWindowsCtrl::close)
        .field("unlockButton", &InfoWindowsCtrl::unlockButton)
        .field("unlockCoinCountText", &InfoWindowsCtrl::unlockCoinCountText)
        .field("watchAdButtonState", &InfoWindowsCtrl::watchAdButtonState);
    t.op("OnYes", &InfoWindowsCtrl::OnYes)
        .op("OnNo", &InfoWindowsCtrl::OnNo)
        .op("OnClickWatchAd", &InfoWindowsCtrl::OnClickWatchAd)
        .op("OnClickUnlock", &InfoWindowsCtrl::OnClickUnlock);
}

InfoWindowsCtrl* InfoWindowsCtrl::Open() {
    engine::Ref<engine::GameObject> parent = engine::GameObject::Find(kParent);
    if (!parent) {
        engine::Debug::LogError(std::string("InfoWindowsCtrl: there is no \"") + kParent + "\" to open a window in");
        return nullptr;
    }
    engine::Ref<engine::GameObject> window =
        engine::Object::Instantiate(engine::Resources::Load<engine::Template>(kTemplate), parent->transform(), false);
    // The component may sit on a child of the template's root. A template without one is destroyed
    // again, so a failed call leaves no stray object in the scene.
    InfoWindowsCtrl* opened = window ? window->GetComponentInChildren<InfoWindowsCtrl>(true) : nullptr;
    if (opened == nullptr) {
        engine::Debug::LogError(std::string("InfoWindowsCtrl: the template \"") + kTemplate + "\" gives no window");
        if (window) {
            engine::Object::Destroy(window.get());
        }
        return nullptr;
    }
    // Scale and anchored position are reset after parenting, so the window is centred on its
    // anchor whatever values the template was saved with.
    window->transform()->setLocalScale(engine::Vectors::one());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(window->transform())) {
        rect->setAnchoredPosition(engine::Vector2(0, 0));
    }
    return opened;
}

InfoWindowsCtrl* InfoWindowsCtrl::AddInfo(engine::GameObject* target, const std::string& infoText,
                                          const std::string& yesFunction, bool isTip, const std::string& nofunction) {
    engine::Ref<InfoWindowsCtrl> beneath;
    if (InfoWindowsCtrl* open = sington.get()) {
        // An open unlock window stays and goes beneath. An open question or tip is destroyed and
        // its own `beneath_` is inherited: with question A above unlock window U, a new question B
        // destroys A and takes over U.
        if (open->item) {
            beneath = open;
        } else {
            beneath = open->beneath_;
            engine::Object::Destroy(open->gameObject());
        }
    }
    InfoWindowsCtrl* window = Open();
    sington = window;
    if (window == nullptr) {
        // The old question is already being destroyed here, so the unlock window, if there was
        // one, becomes current again.
        sington = beneath;
        return nullptr;
    }
    window->beneath_ = beneath;
    if (window->info) {
        window->info->setText(infoText);
    }
    window->messTarget = target;
    window->messFunction = yesFunction;
    window->noFunction = nofunction;
    // This comes before SetShown: it makes all three answer buttons active, and the scales set
    // next decide which of them can be seen.
    window->SetWatchAdDialog(false);
    SetShown(window->ok, isTip);
    SetShown(window->yes, !isTip);
    SetShown(window->no, !isTip);
    return window;
}

InfoWindowsCtrl* InfoWindowsCtrl::AddInternectConnectInfo(engine::GameObject* target) {
    // With both messages empty, OnYes and OnNo only close the tip and `target` is sent nothing.
    return AddInfo(target, "Please check your internet connection", "", true, "");
}

InfoWindowsCtrl* InfoWindowsCtrl::AddWatchInfo(ItemBuyButton* unlockItem, const std::string& infoText) {
    for (InfoWindowsCtrl* open = sington.get(); open != nullptr; open = open->beneath_.get()) {
        engine::Object::Destroy(open->gameObject());
    }
    InfoWindowsCtrl* window = Open();
    // Assigned before the null check, so that after a failed Open `sington` is empty and no longer
    // names a window destroyed above.
    sington = window;
    if (window == nullptr) {
        return nullptr;
    }
    if (window->info) {
        window->info->setText(infoText);
    }
    window->messTarget = unlockItem != nullptr ? unlockItem->gameObject() : nullptr;
    window->messFunction.clear();
    window->noFunction.clear();
    // `item` must be set before SetWatchAdDialog(true), which reads the price and the ad state
    // from it.
    window->item = unlockItem;
    window->SetWatchAdDialog(true);
    return window;
}

void InfoWindowsCtrl::OnYes() {
    // The answer goes out before the window is destroyed. If its receiver opens another window,
    // `sington` already names that one and OnDestroy leaves it alone.
    Answer(messFunction);
    engine::Object::Destroy(gameObject());
}

void InfoWindowsCtrl::OnNo() {
    Answer(noFunction);
    engine::Object::Destroy(gameObject());
}

void InfoWindowsCtrl::Answer(const std::string& message) {
    if (message.empty()) {
        return;
    }
    // The asking object may have been destroyed while the window was open; the answer is then
    // dropped with a warning and the window still closes.
    if (!messTarget) {
        engine::Debug::LogWarning("InfoWindowsCtrl: the answer \"" + message + "\" has no target any more");
        return;
    }
    messTarget->SendMessage(message);
}

// Neither this nor OnClickUnlock closes the window; the item does so through ClearDialog once
// UnlockSuccess runs.
void InfoWindowsCtrl::OnClickWatchAd() {
    if (item) {
        item->OnClickWatchVideo();
    }
}

void InfoWindowsCtrl::OnClickUnlock() {
    if (item) {
        item->BuyYes();
    }
}

// Switches between the two button sets: true shows close, coin and video buttons, false shows ok,
// yes and no. Price and ad state are copied from the item only when the flag is true, so later
// changes to the item do not reach an open window.
void InfoWindowsCtrl::SetWatchAdDialog(bool flag) {
    WatchAdButtonWithTwoStates::ToggleActive(ok, !flag);
    WatchAdButtonWithTwoStates::ToggleActive(yes, !flag);
    WatchAdButtonWithTwoStates::ToggleActive(no, !flag);
    WatchAdButtonWithTwoStates::ToggleActive(close, flag);
    WatchAdButtonWithTwoStates::ToggleActive(unlockButton, flag);
    if (unlockCoinCountText) {
        WatchAdButtonWithTwoStates::ToggleActive(unlockCoinCountText->gameObject(), flag);
        if (flag && item && item->data) {
            unlockCoinCountText->setText(std::to_string(item->data->money()));
        }
    }
    if (!watchAdButtonState) {
        return;
    }
    WatchAdButtonWithTwoStates::ToggleActive(watchAdButtonState->gameObject(), flag);
    if (flag && item) {
        watchAdButtonState->adStateFlag = item->adStateFlag;
        watchAdButtonState->SetAdState();
    }
}

void InfoWindowsCtrl::OnDestroy() {
    // A window that has been replaced is no longer `sington` and must not overwrite its successor.
    if (sington.get() == this) {
        sington = beneath_;
    }
}

// Hides by zero scale and leaves the active state alone, unlike ToggleActive in SetWatchAdDialog.
void InfoWindowsCtrl::SetShown(engine::GameObject* button, bool shown) {
    if (button != nullptr) {
        button->transform()->setLocalScale(shown ? engine::Vectors::one() : engine::Vectors::zero());
    }
}

} // namespace parkgame
