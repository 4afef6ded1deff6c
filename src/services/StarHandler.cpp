/*
 * Runs the star panel, from wiring its stars to acting on the player's choice. Start gives each
 * StarButton its child index and this handler, which is how later clicks and hovers find their way
 * back here. A click brings no index, so every star leads to the same rate page. Each choice is
 * counted in analytics before it is acted on and the dialog closes.
 */
#include "src/services/StarHandler.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/RatemeLevelHandler.h"
#include "src/services/SDKManager.h"
#include "src/services/StarButton.h"
#include "src/ui/MessageBox.h"

namespace parkgame {

void StarHandler::Describe(engine::TypeBuilder<StarHandler>& t) {
    t.field("menuAnalyticsName", &StarHandler::menuAnalyticsName)
        .field("StarRoot", &StarHandler::StarRoot)
        .field("SelectedSprite", &StarHandler::SelectedSprite)
        .field("UnselectedSprite", &StarHandler::UnselectedSprite);
    t.op("StarClicked", &StarHandler::StarClicked)
        .op("NeverClicked", &StarHandler::NeverClicked)
        .op("MaybeClicked", &StarHandler::MaybeClicked);
}

void StarHandler::OnEnable() {
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
}

void StarHandler::Start() {
    if (!StarRoot) {
        return;
    }
    const auto& stars = StarRoot->transform()->children();
    for (std::size_t index = 0; index < stars.size(); ++index) {
        if (auto* star = stars[index]->gameObject()->GetComponent<StarButton>()) {
            // The index counts all children, including any without a StarButton, so it matches the
            // positions ShowStars walks.
            star->ID = static_cast<int>(index);
            star->Handler = this;
        }
    }
}

void StarHandler::CloseAll() {
    if (RatemeLevelHandler* handler = RatemeLevelHandler::Instance()) {
        handler->OnRatemeDialogClose();
    }
    if (MessageBox* box = MessageBox::Instance()) {
        box->CloseMessageBox();
    }
}

void StarHandler::StarClicked() {
    LogButtonClickEvent("ok");
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->ShowGameRatePage();
    }
    CloseAll();
}

void StarHandler::NeverClicked() {
    LogButtonClickEvent("never");
    // Without a hub or its appInfos the refusal is not recorded, yet the dialog still closes.
    if (SDKManager* hub = SDKManager::Instance(); hub != nullptr && hub->appInfos) {
        hub->appInfos->setIsRatemeDisabled(true);
    }
    CloseAll();
}

void StarHandler::MaybeClicked() {
    LogButtonClickEvent("maybelater");
    CloseAll();
}

void StarHandler::HoverStar(int id) {
    ShowStars(id, SelectedSprite);
}

void StarHandler::HoverExitStar(int id) {
    ShowStars(id, UnselectedSprite);
}

// Changes every star from the first up to id: an id of 2 sets children 0, 1 and 2. An id past the
// end stops at the last child, and a negative one changes nothing.
void StarHandler::ShowStars(int id, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!StarRoot) {
        return;
    }
    const auto& stars = StarRoot->transform()->children();
    for (int index = 0; index <= id && index < static_cast<int>(stars.size()); ++index) {
        if (auto* image = stars[static_cast<std::size_t>(index)]->gameObject()->GetComponent<engine::Image>()) {
            image->setSprite(sprite);
        }
    }
}

// With the default menu name, the word "ok" gives "rating ok tap times {0}"; the braces are passed
// on unfilled.
void StarHandler::LogButtonClickEvent(const std::string& word) {
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + word + " tap times {0}");
}

} // namespace parkgame
