/*
 * Runs the more-games panel as a small state machine stepped by Update. InitWithCheckTimeout
 * starts a timed wait with the content hidden, ShowAndCheck stores the caller's callbacks and
 * clears waitForOtherAction, and Update then displays the content or closes as a failure once the
 * wait ends. CloseGameList answers through one of the two callbacks, chosen by _readyToShow, and
 * HideItems then destroys or deactivates the panel. Two static members outlast a single panel:
 * minWaitForInit keeps its countdown and cachePreReadyToShow carries an earlier success to the
 * next instance.
 */
#include "src/promo/PromotMoreGamesList.h"

#include <algorithm>
#include <exception>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "src/promo/PromotCanvasOrientation.h"
#include "src/promo/PromotDebug.h"
#include "src/promo/PromotDetailFillItem.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

namespace {

float RealTime() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

} // namespace

void PromotMoreGamesList::Describe(engine::TypeBuilder<PromotMoreGamesList>& t) {
    t.field("gameTitles", &PromotMoreGamesList::gameTitles)
        .field("destroyToClose", &PromotMoreGamesList::destroyToClose)
        .field("timeFreezer", &PromotMoreGamesList::timeFreezer)
        .field("hideItemDelay", &PromotMoreGamesList::hideItemDelay)
        .field("rootItem", &PromotMoreGamesList::rootItem)
        .field("defaultMaxTimeout", &PromotMoreGamesList::defaultMaxTimeout)
        .field("requireResourceReady", &PromotMoreGamesList::requireResourceReady)
        .field("landscapeResourceReadyConfig", &PromotMoreGamesList::landscapeResourceReadyConfig)
        .field("portraitResourceReadyConfig", &PromotMoreGamesList::portraitResourceReadyConfig)
        .op("CloseGameList", &PromotMoreGamesList::CloseGameList);
}

PromotMoreGamesList* PromotMoreGamesList::Instance() {
    if (_instance) {
        return _instance.get();
    }
    auto made = engine::Resources::Load<engine::Template>(GetTargetName());
    engine::Ref<engine::GameObject> object = made ? engine::Object::Instantiate(made) : nullptr;
    _instance = object ? object->GetComponent<PromotMoreGamesList>() : nullptr;
    if (!_instance) {
        engine::Debug::LogError("There is no usable template \"" + GetTargetName() + "\"; no more-games panel shows");
        // An object exists here when the template was made but lacks the component; it is
        // destroyed so that no unusable copy stays behind.
        if (object) {
            engine::Object::Destroy(object.get());
        }
        return nullptr;
    }
    engine::Object::DontDestroyOnLoad(object.get());
    RenameInstance();
    for (const engine::Ref<engine::Text>& title : _instance->gameTitles) {
        if (title) {
            title->setText(engine::Application::productName());
        }
    }
    return _instance.get();
}

void PromotMoreGamesList::RenameInstance() {
    if (_instance) {
        _instance->gameObject()->setName(GetTargetName());
    }
}

// Returns true while the initial wait is still running. Each call subtracts a frame's time,
// whoever makes it, and the test comes before the subtraction: from 2 with steps of 0.5, five
// calls return true and leave -0.5, and the sixth returns false.
bool PromotMoreGamesList::CheckWaitTime() {
    if (minWaitForInit < 0) {
        return false;
    }
    minWaitForInit -= engine::Time::unscaledDeltaTime();
    return true;
}

// Within the initial wait this only reports the stored flag; after it, a false flag is checked
// afresh on each call.
bool PromotMoreGamesList::readyToShow() {
    if (!_readyToShow && !CheckWaitTime()) {
        CheckGameListReadyToShow();
    }
    return _readyToShow;
}

void PromotMoreGamesList::setReadyToShow(bool ready) {
    _readyToShow = ready;
    // Only true is remembered for later panels; a false here leaves the cached value alone.
    if (ready) {
        cachePreReadyToShow = true;
    }
}

bool PromotMoreGamesList::CheckGameListReadyToShow() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    bool ready = false;
    if (manager != nullptr && manager->hasLoadPromotGameList()) {
        // An earlier success skips the resource check, so a panel built after the first shown one
        // needs only the loaded list.
        ready = cachePreReadyToShow || CheckGameResouceReadyCondition();
    } else {
        cachePreReadyToShow = false;
    }
    setReadyToShow(ready);
    return ready;
}

bool PromotMoreGamesList::CheckGameResouceReadyCondition() {
    if (!requireResourceReady) {
        return true;
    }
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    if (manager == nullptr) {
        return false;
    }
    // Any orientation other than LandscapeLeft uses the portrait list. An empty list sets no
    // condition, so the result is then true.
    const std::vector<ResourceReadyConfig>& configs =
        PromotCanvasOrientation::screenOrientation() == engine::ScreenOrientation::LandscapeLeft
            ? landscapeResourceReadyConfig
            : portraitResourceReadyConfig;
    for (const ResourceReadyConfig& config : configs) {
        if (config.gameCount <= 0 || config.resourceTypes.empty()) {
            continue;
        }
        // The demand is capped at the number of promoted games, as a larger one could not be met:
        // a gameCount of 6 with 4 games asks for 4.
        if (!manager->IsPromotResourceReady(std::min(config.gameCount, manager->promotGamesCount()),
                                            config.resourceTypes)) {
            return false;
        }
    }
    return true;
}

// Stays true through the delayed hide after a close, because the root is switched off only in
// HideItems.
bool PromotMoreGamesList::InShowingPromotMoregameList() const {
    return gameObject()->activeSelf() && rootItem && rootItem->activeSelf();
}

void PromotMoreGamesList::InitWithCheckTimeout(float maxTimeoutDuratio) {
    currentMaxTimeout = maxTimeoutDuratio;
    inCheckShowTimeoutCondition = maxTimeoutDuratio > 0;
    startCheckTime = RealTime();
    CheckGameListReadyToShow();
    // Holds Update back from displaying or failing until ShowAndCheck is called, even if the list
    // becomes ready or the timeout passes first.
    waitForOtherAction = true;
    PromotDetailFillItem::SetActive(rootItem.get(), false);
    PromotDetailFillItem::SetActive(gameObject(), inCheckShowTimeoutCondition);
}

void PromotMoreGamesList::ShowAndCheck(Callback success, Callback fail, bool forceTimeOut) {
    // The pair replaced still waits for its answer: it gets its failure, so that its caller goes on.
    Callback replaced = std::exchange(_showFailCallback, nullptr);
    // Both fields are emptied before the replaced callback runs, so a CloseGameList reached from
    // it cannot call the old pair again.
    _showSuccessCallback = nullptr;
    if (replaced) {
        replaced();
    }
    _showSuccessCallback = std::move(success);
    _showFailCallback = std::move(fail);
    const bool ready = readyToShow();
    waitForOtherAction = false;
    // A forced call gives up the remaining wait, so an unready panel fails within this call
    // instead of in a later Update.
    if (ready || forceTimeOut) {
        inCheckShowTimeoutCondition = false;
    }
    if (!ready) {
        PromotDetailFillItem::SetActive(rootItem.get(), false);
        PromotDetailFillItem::SetActive(gameObject(), inCheckShowTimeoutCondition);
        if (!inCheckShowTimeoutCondition) {
            CloseGameList();
        }
        return;
    }
    // Only the panel object is switched on here; the next Update finds the root inactive and calls
    // DisplayGameList.
    PromotDetailFillItem::SetActive(gameObject(), true);
}

void PromotMoreGamesList::DisplayGameList() {
    // Marking the panel ready first makes a later CloseGameList take the success path, whatever
    // the earlier checks said.
    setReadyToShow(true);
    PromotDetailFillItem::SetActive(rootItem.get(), true);
    PromotDetailFillItem::SetActive(gameObject(), true);
}

void PromotMoreGamesList::CloseGameList() {
    inCheckShowTimeoutCondition = false;
    const bool ready = _readyToShow;
    // The callback is moved out and both fields are cleared before it is called, so a nested close
    // finds nothing to call and neither callback runs twice.
    Callback callback = ready ? std::move(_showSuccessCallback) : std::move(_showFailCallback);
    _showSuccessCallback = nullptr;
    _showFailCallback = nullptr;
    if (callback) {
        try {
            callback();
        } catch (const std::exception& error) {
            PromotDebug::LogError(std::string(" Close Game List") + (ready ? " Success" : " Fail ") +
                                  " Callback Exception : " + error.what());
        }
    }
    // Without this, Update would see the hidden root of a ready panel and display it again.
    waitForOtherAction = true;
    if (timeFreezer) {
        timeFreezer->UnFreezeTime();
    }
    // Only a successful close may be delayed; a failed one, or one on a panel inactive in the
    // hierarchy, hides at once.
    if (ready && hideItemDelay > 0 && gameObject()->activeInHierarchy()) {
        StartCoroutine(HideItemsLater(hideItemDelay));
    } else {
        HideItems();
    }
}

engine::Coroutine PromotMoreGamesList::HideItemsLater(float seconds) {
    // A task of the panel itself, so that it ends with the panel and outlives the scene change it may start.
    co_await engine::WaitForSecondsRealtime(seconds);
    HideItems();
}

void PromotMoreGamesList::HideItems() {
    const bool ready = _readyToShow;
    if (ready) {
        // The delay is used up by the first successful close, so a panel kept by destroyToClose
        // being false later hides without one.
        hideItemDelay = 0;
    }
    PromotDetailFillItem::SetActive(rootItem.get(), false);
    // A panel that closed unready is only deactivated, so the same instance can serve the next
    // request.
    if (destroyToClose && ready) {
        engine::Object::Destroy(gameObject());
    } else {
        PromotDetailFillItem::SetActive(gameObject(), false);
    }
}

// The order of the steps matters: readiness is refreshed before the timeout is tested, so a list
// that becomes ready ends the wait and can be displayed in the same frame.
void PromotMoreGamesList::Update() {
    CheckWaitTime();
    if (!_readyToShow) {
        CheckGameListReadyToShow();
    }
    if (inCheckShowTimeoutCondition) {
        // With a start at 5 and a timeout of 10, the wait ends once the real time exceeds 15, or
        // earlier when the list is ready.
        if (_readyToShow || RealTime() > startCheckTime + currentMaxTimeout) {
            inCheckShowTimeoutCondition = false;
        } else {
            return;
        }
    }
    if (waitForOtherAction) {
        return;
    }
    if (!_readyToShow) {
        CloseGameList();
        return;
    }
    // The root's own state keeps this to one display per showing, since DisplayGameList switches
    // it on.
    if (rootItem && !rootItem->activeSelf()) {
        DisplayGameList();
    }
}

} // namespace parkgame
