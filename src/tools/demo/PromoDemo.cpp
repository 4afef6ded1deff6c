/*
 * Polls the cross-promotion manager every frame and turns its state into a one-way series of
 * logged steps. The number of the furthest step reached decides which checks still run, and from
 * the loaded step on the two keys may queue events. The run quits after both kinds of event have
 * left the manager's lists.
 */
#include "src/tools/demo/PromoDemo.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

namespace {

// The order matters, since steps are compared by number. Counting starts at 1 so that 0 in
// reached_ means that no step has been reached.
enum Step { kFlag = 1, kList, kCandidates, kLoaded, kImpressionsSent, kClickSent };

// Gives the id of the game's icon resource, or an empty string when it has none.
std::string ResourceIds(const PromotGame& game) {
    const PromotResponseBodyResourceInfo* icon = game->GetResource(PromotResourceType::Icon, false);
    return icon != nullptr ? icon->resource_id : std::string();
}

} // namespace

void PromoDemo::Start() {
    if (VelmoriaManagers::Instance() == nullptr) {
        engine::Debug::LogError("PromoDemo: there is no cross-promotion manager");
    }
}

// Logs a step only when it lies beyond the furthest one so far, which lets Update call this every
// frame without repeating a line. A step reported after a later one is dropped.
void PromoDemo::Report(int step, const std::string& text) {
    if (reached_ < step) {
        reached_ = step;
        engine::Debug::Log("PromoDemo: " + text);
    }
}

// The count is complete only when the result is true, as the walk stops at the first loader that
// has not succeeded. With no loaders at all the result is false, so an empty list does not pass as
// loaded. The manager must exist, which Update checks first.
bool PromoDemo::AllResourcesLoaded(int& count) const {
    count = 0;
    for (const PromotResourceInfoLoaderArray& array : VelmoriaManagers::_instance->items) {
        for (const PromotLoader& loader : array.loaders) {
            if (loader->state != PromotResourceInfoLoaderState::Success) {
                return false;
            }
            ++count;
        }
    }
    return count > 0;
}

void PromoDemo::Update() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    if (manager == nullptr) {
        return;
    }
    if (manager->enablePromot()) {
        Report(kFlag, "promotion on, game page " + manager->promotFlag->game_url);
    }
    // Both reports run in one frame and take reached_ from 1 to 3, so this block is not entered
    // again.
    if (reached_ == kFlag && manager->hasLoadPromotGameList()) {
        Report(kList, std::to_string(manager->promotGamesCount()) + " promoted games");
        Report(kCandidates, engine::text::Format("candidates: banner {0}, interstitial {1}, full-screen {2}, video {3}",
                                                 manager->promotGames.size(), manager->promotInterstitialGames.size(),
                                                 manager->promotFullScreenInterstitialGames.size(),
                                                 manager->promotVideoGames.size()));
    }
    int loaded = 0;
    if (reached_ == kCandidates && AllResourcesLoaded(loaded)) {
        Report(kLoaded,
               engine::text::Format("{0} resources loaded; ready: banner {1}, interstitial {2}, "
                                    "full-screen {3}, video {4}",
                                    loaded, manager->IsPromotBannerReady(), manager->IsPromotInterstitialReady(),
                                    manager->IsPromotFullScreenInterstitialReady(), manager->IsPromotVideoReady()));
    }
    if (reached_ >= kLoaded && engine::Input::GetKeyDown(engine::KeyCode::I) && !impressionsAdded_) {
        impressionsAdded_ = true;
        // The impressions go out together, with the last one added.
        for (const PromotGame& game : manager->promotGames) {
            manager->AddDisplayedEvent(game, {ResourceIds(game)}, game == manager->promotGames.back());
        }
        engine::Debug::Log("PromoDemo: impressions added");
    }
    if (reached_ >= kLoaded && engine::Input::GetKeyDown(engine::KeyCode::C) && !clickAdded_) {
        clickAdded_ = true;
        manager->AddClickEvent(manager->promotGames.front(), {ResourceIds(manager->promotGames.front())});
        engine::Debug::Log("PromoDemo: click added");
    }
    // The lists are also empty before anything is added, so the added flag is what tells sent
    // events from ones not yet asked for.
    bool impressionsSent =
        impressionsAdded_ && manager->currentDisplayedEventIds.empty() && manager->inSendingDisplayedEventIds.empty();
    bool clickSent = clickAdded_ && manager->currentClickEventIds.empty() && manager->inSendingClickEventIds.empty();
    if (impressionsSent) {
        Report(kImpressionsSent, "impressions reached the server");
    }
    // The click is reported only once the impressions are through; reported earlier, it would
    // raise reached_ to 6 and the impressions line, step 5, would be dropped.
    if (impressionsSent && clickSent) {
        Report(kClickSent, "the click reached the server");
        engine::Application::Quit();
    }
}

} // namespace parkgame
