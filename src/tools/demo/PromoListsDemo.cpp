/*
 * Watches the more-games window and the paged panel by polling them each frame and comparing them
 * with remembered values, so a line is logged when something changes. The window's checks run
 * before the panel's, and both depend on the manager being there. Closing the panel after it was
 * seen ends the run.
 */
#include "src/tools/demo/PromoListsDemo.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "src/promo/EmptyTouchAutoActionDeal.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/PromotScrollListPageSelect.h"
#include "src/promo/PromotVideoPlayer.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

namespace {

void Say(const std::string& text) {
    engine::Debug::Log("PromoLists: " + text);
}

} // namespace

void PromoListsDemo::Start() {
    if (VelmoriaManagers::Instance() == nullptr) {
        engine::Debug::LogError("PromoLists: there is no cross-promotion manager");
    }
}

void PromoListsDemo::Update() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    if (manager == nullptr) {
        return;
    }
    // Waits for the page size as well as the list, so the line is not logged with pages of 0.
    if (!listsReported_ && manager->hasLoadPromotGameList() && manager->unPromotGamesPageElementCount > 0) {
        listsReported_ = true;
        Say(engine::text::Format("{0} promoted games, pages of {1} other games", manager->promotGamesCount(),
                                 manager->unPromotGamesPageElementCount));
    }
    WatchWindow();
    WatchPanel();
}

// Only windowSeen_ is reset when the window closes. The tab, the count and the video flags carry
// over, so a window reopened on the same tab logs its opening but not the tab again.
void PromoListsDemo::WatchWindow() {
    PromotMoregames* window = VelmoriaManagers::_instance->currentPromotMoregames.get();
    if (window == nullptr) {
        if (windowSeen_) {
            windowSeen_ = false;
            Say("the more-games window closed");
        }
        return;
    }
    if (!windowSeen_) {
        windowSeen_ = true;
        Say("the more-games window opened");
    }
    WatchVideo(*window->gameObject());
    // Having no current tab gives -1, the starting value of tab_, so nothing is logged until a tab
    // is first shown.
    const int tab = window->currentTap != nullptr ? window->currentTap->tapIndex : -1;
    if (tab != tab_) {
        tab_ = tab;
        Say(engine::text::Format("tab {0} shown", tab));
    }
    for (const PromotMoregamesTap& each : window->taps) {
        if (each.tapIndex != 1 || !each.scrollList) {
            continue;
        }
        // The count is updated before the check for the end of the list: if it grows from 10 to 14
        // in the frame loading ends, both lines say 14.
        if (each.scrollList->count() != otherGames_) {
            otherGames_ = each.scrollList->count();
            Say(engine::text::Format("{0} other games in the list", otherGames_));
        }
        if (each.scrollList->hasLoadAllContent && !allLoaded_) {
            allLoaded_ = true;
            Say(engine::text::Format("all {0} other games loaded", otherGames_));
        }
    }
}

void PromoListsDemo::WatchVideo(engine::GameObject& window) {
    auto* video = window.GetComponentInChildren<PromotVideoPlayer>();
    if (video == nullptr) {
        return;
    }
    if (!videoPlays_ && video->isPlaying() && !video->videoFilePath.empty()) {
        // Each list is checked for being empty before its first entry is read.
        const bool available = !video->playerState.empty() && video->playerState[0] &&
                               !video->playerState[0]->availableItems.empty() &&
                               video->playerState[0]->availableItems[0]->activeSelf();
        videoPlays_ = true;
        // Only the file name is logged: for "clips/a.mp4" the slash is at 5 and the name starts at
        // 6, while a path without a slash is kept whole.
        const std::size_t slash = video->videoFilePath.find_last_of('/');
        Say(engine::text::Format("the video item plays its cached clip {0}{1}",
                                 video->videoFilePath.substr(slash == std::string::npos ? 0 : slash + 1),
                                 available ? " in its available look" : ""));
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) {
        video->setMute(true);
    }
    // The mute state is read back from the player, so the line confirms the effect and not just
    // the key press.
    if (!videoMuted_ && PromotVideoPlayer::GetMute(video->videoCtrl.get())) {
        videoMuted_ = true;
        Say("the video item is muted");
    }
}

void PromoListsDemo::WatchPanel() {
    PromotMoreGamesList* panel = PromotMoreGamesList::_instance.get();
    const bool showing = panel != nullptr && panel->InShowingPromotMoregameList();
    if (!showing) {
        // A panel that has not been shown yet must not end the run, hence the check that it was
        // seen.
        if (panelSeen_) {
            Say("the more-games panel closed");
            engine::Application::Quit();
        }
        panelSeen_ = false;
        return;
    }
    auto* pager = panel->GetComponentInChildren<PromotScrollListPageSelect>();
    // Until a pager is found the panel does not count as opened.
    if (pager == nullptr) {
        return;
    }
    if (!panelSeen_) {
        panelSeen_ = true;
        // Taking the opening page as the known one keeps it from being logged as a page turn
        // below.
        page_ = pager->nowPage();
        Say(engine::text::Format("the more-games panel shows page {0} of {1}", page_, pager->maxPage()));
    }
    // The touch is remembered until the next logged page, because the finger may be lifted before
    // the page change is reported.
    touchedSincePage_ = touchedSincePage_ || EmptyTouchAutoActionDeal::currentScreenTouchCount() > 0;
    // A change made during a drag is held back until the drag ends. Dragging from page 1 to 2 and
    // back to 1 therefore logs nothing.
    if (pager->nowPage() != page_ && !pager->dragging) {
        page_ = pager->nowPage();
        Say(engine::text::Format("page {0} {1}", page_, touchedSincePage_ ? "after a flick" : "by itself"));
        touchedSincePage_ = false;
    }
}

} // namespace parkgame
