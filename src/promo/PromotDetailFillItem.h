/*
 * Ties the picture and video slots of a game card to loaders that are polled from Update. After
 * FillInfo has handed out the loaders and written the fixed contents, the slots follow the
 * downloads without further calls. Both slot types share one virtual check and add their own
 * output: a sprite for a picture, an event with a path for a video. Reporting a click and opening
 * the game's page are separate methods, which the card does not call by itself.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/promo/PromotPlatformType.h"
#include "src/promo/PromotResourceInfoLoader.h"
#include "src/promo/PromotResourceType.h"
#include "src/promo/PromotResponseBodies.h"

namespace parkgame {

// Needed because the click event below names the card before its definition.
class PromotDetailFillItem;

// Raised by a card's buttons with the card.
using PromotClickEvent = engine::Event<PromotDetailFillItem*>;
// Announces a card's video file path: empty until the video is cached, and again once the card is cleared.
using VideoStateChangeEvent = engine::Event<std::string>;

// A game card: texts, rating bar, pictures, a video path, download buttons and platform marks of one promoted
// game, kept up to date while the downloads finish.
class PromotDetailFillItem : public engine::Behaviour {
    ENGINE_COMPONENT(PromotDetailFillItem, engine::Behaviour)
public:
    // The common part of a slot. The resource type is configured, while the loader is handed out
    // by FillInfo and is null when the slot has nothing to load.
    struct DetailResourceInfo {
        PromotResourceType resourceType = PromotResourceType::Icon;
        PromotLoader infoLoader;

        virtual ~DetailResourceInfo() = default;
        // Restarts a failed download; true once the download has succeeded.
        virtual bool CheckInfo();
    };
    struct ImageInfo : DetailResourceInfo {
        // May be unassigned; the slot then does nothing, and its loader is not restarted by this
        // check.
        engine::Ref<engine::Image> image;

        bool CheckInfo() override;
        // Only the configured members are described; the loader belongs to the running card.
        template <class Builder> static void Describe(Builder& b) {
            b.field("resourceType", &ImageInfo::resourceType).field("image", &ImageInfo::image);
        }
    };
    struct VideoInfo : DetailResourceInfo {
        // The path last announced. It is compared with nowVideo, the path found by the current
        // check, so that listeners hear of changes only.
        std::string preVideo;
        std::string nowVideo;
        VideoStateChangeEvent stateChangeEvent;
        // False until the first announcement, which is made even if the path is empty and so equal
        // to preVideo.
        bool hasInited = false;

        bool CheckInfo() override;
        template <class Builder> static void Describe(Builder& b) {
            b.field("resourceType", &VideoInfo::resourceType).field("stateChangeEvent", &VideoInfo::stateChangeEvent);
        }
    };
    // The objects to show on one platform; they are hidden when the manager reports another.
    struct PromotPlatformTypeFlags {
        PromotPlatformType platformType = PromotPlatformType::Android;
        std::vector<engine::Ref<engine::GameObject>> platformFlags;

        template <class Builder> static void Describe(Builder& b) {
            b.field("platformType", &PromotPlatformTypeFlags::platformType)
                .field("platformFlags", &PromotPlatformTypeFlags::platformFlags);
        }
    };

    engine::Ref<engine::RectTransform> _rectTransform;
    PromotClickEvent onClickEvent;
    std::vector<PromotPlatformTypeFlags> platformFlags;
    // Each fill shows one of these, picked at random, and hides the others.
    std::vector<engine::Ref<engine::GameObject>> randomShowItems;
    std::vector<ImageInfo> imageInfos;
    std::vector<VideoInfo> videoInfos;
    engine::Ref<engine::Image> rating_value;
    engine::Ref<engine::Text> gameName;
    engine::Ref<engine::Text> rating_ValueText;
    engine::Ref<engine::Text> rating_Count;
    engine::Ref<engine::Text> install;
    engine::Ref<engine::Text> price;
    // Of this list and the next, at most one object is shown: a random one from the list that
    // matches the price.
    std::vector<engine::Ref<engine::GameObject>> payforDownLoadButtons;
    std::vector<engine::Ref<engine::GameObject>> freeDownLoadButtons;
    // Sent with the click and display events. It is refreshed by UpdateResourceIds, so a loader
    // changed elsewhere needs that call.
    std::vector<std::string> resource_ids;
    // Null before the first fill and after ClearInfo; the reporting and opening methods do nothing
    // then.
    PromotGame gameInfo;

    static void Describe(engine::TypeBuilder<PromotDetailFillItem>& t);

    void Update() override { CheckInfos(); }

    void FillInfo(const PromotGame& game);
    // Runs the whole fill again, so the random button and random item are drawn anew.
    void ReFillInfo() { FillInfo(gameInfo); }
    void ClearInfo();
    void CheckInfos();
    void UpdateResourceIds();
    // Only raises the event; sending the click report and opening the page are left to listeners.
    void InvokeClickEvent() { onClickEvent.Invoke(this); }
    void SendClickPromotEvent();
    void SendDisplayedPromotEvent() { SendDisplayedPromotEvent(false); }
    void SendDisplayedPromotEvent(bool checkSendCondition);
    void OpenPromotItem();
    void SetDownLoadButtons(bool isFree);
    void SetRandomShowItems();
    static engine::GameObject* GetRandomButton(const std::vector<engine::Ref<engine::GameObject>>& list);
    engine::RectTransform* rectTransform();

    static void FillInfo(engine::Text* text, std::string_view value);
    static void FillInfo(engine::Image* image, float fillAmount);
    static void SetPlatformType(const std::vector<PromotPlatformTypeFlags>& flags, PromotPlatformType platform);
    static void SetActive(engine::GameObject* item, bool active);
    static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool active);
    static void SetEnable(engine::Behaviour* component, bool enabled);
};

} // namespace parkgame
