#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace parkgame {

// A button that opens the publisher's Facebook page through the SDK hub.
class FaceBookButton : public engine::Behaviour, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(FaceBookButton, engine::Behaviour)
public:
    static void OpenFacebook();

    void OnPointerUp(engine::PointerEventData& eventData) override;
};

} // namespace parkgame
