#include "src/game/UnlockTypePanel.h"

#include "engine/core/EnumNames.h"
#include "src/services/WatchAdButtonWithTwoStates.h"

namespace parkgame {

namespace {

std::string_view KeyOf(const IGDEPropertyUnlockType* record) {
    if (record == nullptr || record->unlockType() == nullptr) {
        return {};
    }
    return record->unlockType()->Key;
}

} // namespace

bool UnlockTypePanel::UnlockTypeAvailable(std::string_view unlockType, GDEUnlockTypeDataKeys way) {
    return unlockType.empty() || unlockType.find(engine::EnumToString(way)) != std::string_view::npos;
}

bool UnlockTypePanel::UnlockTypeAvailable(const IGDEPropertyUnlockType* record, GDEUnlockTypeDataKeys way) {
    return UnlockTypeAvailable(KeyOf(record), way);
}

bool UnlockTypePanel::CoinUnlockAvailable(std::string_view unlockType) {
    return UnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::CoinUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return UnlockTypeAvailable(record, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::WatchUnlockAvailable(std::string_view unlockType) {
    return UnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::WatchAd);
}

bool UnlockTypePanel::WatchUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return UnlockTypeAvailable(record, GDEUnlockTypeDataKeys::WatchAd);
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(std::string_view unlockType, GDEUnlockTypeDataKeys way) {
    return unlockType == engine::EnumToString(way);
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(const IGDEPropertyUnlockType* record, GDEUnlockTypeDataKeys way) {
    return OnlyUnlockTypeAvailable(KeyOf(record), way);
}

bool UnlockTypePanel::OnlyCoinUnlockAvailable(std::string_view unlockType) {
    return OnlyUnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::OnlyCoinUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return OnlyUnlockTypeAvailable(record, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::OnlyWatchUnlockAvailable(std::string_view unlockType) {
    return OnlyUnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::WatchAd);
}

bool UnlockTypePanel::OnlyWatchUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return OnlyUnlockTypeAvailable(record, GDEUnlockTypeDataKeys::WatchAd);
}

void UnlockTypePanel::ToggleOjectActive(engine::GameObject* target, bool active) {
    WatchAdButtonWithTwoStates::ToggleActive(target, active);
}

void UnlockTypePanel::ToggleOjectActive(const ObjectList* targets, bool active) {
    if (targets != nullptr) {
        ToggleOjectActive(active, std::span<const engine::Ref<engine::GameObject>>(*targets));
    }
}

void UnlockTypePanel::ToggleOjectActive(bool active, std::span<const engine::Ref<engine::GameObject>> targets) {
    for (const engine::Ref<engine::GameObject>& target : targets) {
        ToggleOjectActive(target.get(), active);
    }
}

void UnlockTypePanel::ToggleButtonInteractable(engine::Selectable* button, bool interactable) {
    if (button != nullptr && button->interactable() != interactable) {
        button->setInteractable(interactable);
    }
}

void UnlockTypePanel::ToggleButtonInteractable(const ButtonList* buttons, bool interactable) {
    if (buttons == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Button>& button : *buttons) {
        ToggleButtonInteractable(button.get(), interactable);
    }
}

} // namespace parkgame
