/*
 * Fills the card of a promoted game and keeps its pictures and video path in step with the
 * downloads. FillInfo gives each slot a loader by resource type, then writes the texts, rating,
 * buttons and platform marks. CheckInfos, run every frame, polls those loaders, asks for failed
 * ones to be restarted and passes results on. The shared VelmoriaManagers instance supplies the
 * loaders and takes the click and display events, which carry the resource ids gathered from the
 * slots.
 */
#include "src/promo/PromotDetailFillItem.h"

#include "engine/platform/Random.h"
#include "src/promo/PromotDebug.h"
#include "src/promo/PromotPlatForm.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

namespace {

// Reached every frame through CheckInfo, so the state test limits requests to failed loaders. The
// manager is given its reconnect delay with the request; without a manager the loader stays
// failed.
void RestartFailed(const PromotLoader& loader) {
    if (loader->state != PromotResourceInfoLoaderState::Failed) {
        return;
    }
    if (VelmoriaManagers* manager = VelmoriaManagers::_instance.get()) {
        manager->StartLoadResourceDatas(loader, static_cast<float>(manager->failReconnectDelay));
    }
}

template <class Slot> void GiveLoaders(std::vector<Slot>& slots, const PromotGame& game) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    for (Slot& slot : slots) {
        const PromotResponseBodyResourceInfo* resource = game->GetResource(slot.resourceType, false);
        // Assigned for every slot, null included, so a reused card does not keep a loader of the
        // previous game when the new one lacks that resource.
        slot.infoLoader =
            resource != nullptr && manager != nullptr ? manager->GetResourceLoader(true, resource) : nullptr;
    }
}

template <class Slot> void AddResourceIds(std::vector<std::string>& ids, const std::vector<Slot>& slots) {
    for (const Slot& slot : slots) {
        if (slot.infoLoader) {
            ids.push_back(slot.infoLoader->resourceInfo.resource_id);
        }
    }
}

// The count must not be zero, because the remainder would be undefined; both callers return early
// on an empty list. For 3 entries the draw is made over a range of 300, and a draw of 7 gives
// index 1.
int RandomIndex(std::size_t count) {
    const int n = static_cast<int>(count);
    return engine::Random::Range(0, 100 * n) % n;
}

} // namespace

void PromotDetailFillItem::Describe(engine::TypeBuilder<PromotDetailFillItem>& t) {
    t.field("onClickEvent", &PromotDetailFillItem::onClickEvent)
        .field("platformFlags", &PromotDetailFillItem::platformFlags)
        .field("randomShowItems", &PromotDetailFillItem::randomShowItems)
        .field("imageInfos", &PromotDetailFillItem::imageInfos)
        .field("videoInfos", &PromotDetailFillItem::videoInfos)
        .field("rating_value", &PromotDetailFillItem::rating_value)
        .field("gameName", &PromotDetailFillItem::gameName)
        .field("rating_ValueText", &PromotDetailFillItem::rating_ValueText)
        .field("rating_Count", &PromotDetailFillItem::rating_Count)
        .field("install", &PromotDetailFillItem::install)
        .field("price", &PromotDetailFillItem::price)
        .field("payforDownLoadButtons", &PromotDetailFillItem::payforDownLoadButtons)
        .field("freeDownLoadButtons", &PromotDetailFillItem::freeDownLoadButtons)
        .op("InvokeClickEvent", &PromotDetailFillItem::InvokeClickEvent)
        .op("SendClickPromotEvent", &PromotDetailFillItem::SendClickPromotEvent)
        .op("OpenPromotItem", &PromotDetailFillItem::OpenPromotItem)
        .op("ReFillInfo", &PromotDetailFillItem::ReFillInfo);
}

bool PromotDetailFillItem::DetailResourceInfo::CheckInfo() {
    if (!infoLoader) {
        return false;
    }
    RestartFailed(infoLoader);
    return infoLoader->state == PromotResourceInfoLoaderState::Success;
}

bool PromotDetailFillItem::ImageInfo::CheckInfo() {
    // Without a loader the image is left alone, so a cleared card keeps its last sprite.
    if (!image || !infoLoader) {
        return false;
    }
    const bool loaded = DetailResourceInfo::CheckInfo();
    // A loader still marked failed leaves the present sprite in place. In the other states the
    // loader's sprite is taken even before success, so the image shows whatever the loader offers
    // meanwhile.
    if (infoLoader->state == PromotResourceInfoLoaderState::Failed) {
        return false;
    }
    std::shared_ptr<engine::Sprite> sprite = infoLoader->GetSprite();
    // Compared first, so the image is not set again every frame.
    if (sprite != image->sprite()) {
        image->setSprite(std::move(sprite));
    }
    return loaded;
}

bool PromotDetailFillItem::VideoInfo::CheckInfo() {
    const bool loaded = DetailResourceInfo::CheckInfo();
    if (!loaded) {
        nowVideo.clear();
    } else {
        // GetFilePath is called for its effect on _filePath, which is read below. If the path
        // stays empty, the next check tries again.
        if (infoLoader->_filePath.empty()) {
            infoLoader->GetFilePath();
        }
        // Compared in place, so that a card showing the same video every frame copies no path.
        if (nowVideo != infoLoader->_filePath) {
            nowVideo = infoLoader->_filePath;
        }
    }
    // The first check announces even an empty path; later ones announce only a change. A video
    // that loads and is then cleared gives three events: empty, its path, empty.
    if (hasInited && nowVideo == preVideo) {
        return loaded;
    }
    hasInited = true;
    // Recorded before the event is raised, so a listener that leads back into this check finds
    // nothing new to announce.
    preVideo = nowVideo;
    // The event logs what a listener throws and goes on; the announcement counts as done.
    stateChangeEvent.Invoke(nowVideo);
    return loaded;
}

void PromotDetailFillItem::FillInfo(const PromotGame& game) {
    // ReFillInfo passes gameInfo itself, so game may refer to the very member assigned here.
    gameInfo = game;
    // An id or a name is enough. A rejected game returns before loaders, texts or buttons are
    // changed.
    if (!game || (game->game_id.empty() && game->name.empty())) {
        PromotDebug::LogError("Null Game Info", this);
        return;
    }
    GiveLoaders(imageInfos, game);
    GiveLoaders(videoInfos, game);
    // The ids are read from the loaders, so this must follow both GiveLoaders calls.
    UpdateResourceIds();
    // Checking at once lets resources that are already loaded appear without waiting for the next
    // Update.
    CheckInfos();
    // Ratings run to 5 while the bar takes a fraction: 4.5 fills 0.9 of it.
    FillInfo(rating_value.get(), static_cast<float>(game->rating_value / 5.0));
    FillInfo(rating_ValueText.get(), game->GetRatingValueShowString());
    FillInfo(gameName.get(), game->name);
    FillInfo(rating_Count.get(), game->GetRatingCountShowString());
    FillInfo(install.get(), game->GetInstallCountShowString());
    FillInfo(price.get(), game->price);
    // An empty price text marks the game as free.
    SetDownLoadButtons(game->price.empty());
    if (VelmoriaManagers* manager = VelmoriaManagers::_instance.get()) {
        SetPlatformType(platformFlags, manager->platform());
    }
    SetRandomShowItems();
}

void PromotDetailFillItem::ClearInfo() {
    gameInfo = nullptr;
    for (ImageInfo& slot : imageInfos) {
        slot.infoLoader = nullptr;
    }
    for (VideoInfo& slot : videoInfos) {
        slot.infoLoader = nullptr;
    }
    // With the loaders gone, this check makes the video slots announce an empty path. The old
    // resource ids remain, but both Send methods stop at the null gameInfo.
    CheckInfos();
}

void PromotDetailFillItem::CheckInfos() {
    for (ImageInfo& slot : imageInfos) {
        slot.CheckInfo();
    }
    for (VideoInfo& slot : videoInfos) {
        slot.CheckInfo();
    }
}

void PromotDetailFillItem::UpdateResourceIds() {
    // Rebuilt from nothing on each fill, pictures before videos, so ids of an earlier game do not
    // pile up.
    resource_ids.clear();
    AddResourceIds(resource_ids, imageInfos);
    AddResourceIds(resource_ids, videoInfos);
}

void PromotDetailFillItem::SendClickPromotEvent() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    // A card that shows no game has nothing to report.
    if (manager == nullptr || !gameInfo) {
        return;
    }
    manager->AddClickEvent(gameInfo, resource_ids);
}

void PromotDetailFillItem::SendDisplayedPromotEvent(bool checkSendCondition) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    if (manager == nullptr || !gameInfo) {
        return;
    }
    manager->AddDisplayedEvent(gameInfo, resource_ids, checkSendCondition);
}

void PromotDetailFillItem::OpenPromotItem() {
    if (!gameInfo) {
        return;
    }
    PromotPlatForm::OpenMarketPage(gameInfo->url);
}

void PromotDetailFillItem::SetDownLoadButtons(bool isFree) {
    // Both lists are hidden first, so at most one button remains shown. An empty list yields null,
    // which SetActive ignores.
    SetActive(payforDownLoadButtons, false);
    SetActive(freeDownLoadButtons, false);
    SetActive(GetRandomButton(isFree ? freeDownLoadButtons : payforDownLoadButtons), true);
}

void PromotDetailFillItem::SetRandomShowItems() {
    if (randomShowItems.empty()) {
        return;
    }
    const int shown = RandomIndex(randomShowItems.size());
    for (std::size_t i = 0; i < randomShowItems.size(); ++i) {
        // The others are switched off in the same pass, so a refill also hides the previous
        // choice.
        SetActive(randomShowItems[i].get(), static_cast<int>(i) == shown);
    }
}

engine::GameObject* PromotDetailFillItem::GetRandomButton(const std::vector<engine::Ref<engine::GameObject>>& list) {
    if (list.empty()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(RandomIndex(list.size()))].get();
}

engine::RectTransform* PromotDetailFillItem::rectTransform() {
    if (!_rectTransform) {
        _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    }
    return _rectTransform.get();
}

void PromotDetailFillItem::FillInfo(engine::Text* text, std::string_view value) {
    if (text != nullptr) {
        text->setText(std::string(value));
    }
}

void PromotDetailFillItem::FillInfo(engine::Image* image, float fillAmount) {
    if (image != nullptr) {
        image->setFillAmount(fillAmount);
    }
}

void PromotDetailFillItem::SetPlatformType(const std::vector<PromotPlatformTypeFlags>& flags,
                                           PromotPlatformType platform) {
    for (const PromotPlatformTypeFlags& flag : flags) {
        // Entries are applied in order, so an object listed under two platforms ends up as the
        // later entry says.
        SetActive(flag.platformFlags, flag.platformType == platform);
    }
}

void PromotDetailFillItem::SetActive(engine::GameObject* item, bool active) {
    // Accepting null here spares callers a test for unassigned objects, and an unchanged state
    // causes no call to the object.
    if (item != nullptr && item->activeSelf() != active) {
        item->SetActive(active);
    }
}

void PromotDetailFillItem::SetActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool active) {
    for (const engine::Ref<engine::GameObject>& item : items) {
        SetActive(item.get(), active);
    }
}

void PromotDetailFillItem::SetEnable(engine::Behaviour* component, bool enabled) {
    if (component != nullptr && component->enabled() != enabled) {
        component->setEnabled(enabled);
    }
}

} // namespace parkgame
