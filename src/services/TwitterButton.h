#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace parkgame {

// A button that opens the publisher's Twitter page through the SDK hub.
class TwitterButton : public engine::Behaviour, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(TwitterButton, engine::Behaviour)
public:
    static void OpenTwitter();

    void OnPointerUp(engine::PointerEventData& eventData) override;
};

} // namespace parkgame
