#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "src/services/MoreGameDialogType.h"

namespace parkgame {

// A button that opens a more-games page, or the publisher page, through the SDK hub. It shows one of two
// objects by whether its page is available, and counts its taps under its keyword.
class MoreGameButton : public engine::Behaviour, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(MoreGameButton, engine::Behaviour)
public:
    // The page is available; refreshed every frame.
    bool currentPromotFlag = false;
    engine::Ref<engine::GameObject> promotStateObject;
    engine::Ref<engine::GameObject> unPromotStateObject;
    std::string analyticsKeyWord;
    bool showPublisherPage = false;
    MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

    static void Describe(engine::TypeBuilder<MoreGameButton>& t) {
        t.field("promotStateObject", &MoreGameButton::promotStateObject)
            .field("unPromotStateObject", &MoreGameButton::unPromotStateObject)
            .field("analyticsKeyWord", &MoreGameButton::analyticsKeyWord)
            .field("showPublisherPage", &MoreGameButton::showPublisherPage)
            .field("dialogType", &MoreGameButton::dialogType);
    }

    static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, std::string_view keyword);

    void Start() override;
    void Update() override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void FreashPromotState();
};

} // namespace parkgame
