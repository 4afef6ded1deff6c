#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace parkgame {

// Gives a button a click audio source that follows the sound switch.
class ButtonSound : public engine::Behaviour, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(ButtonSound, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> click;
    engine::Ref<engine::AudioSource> source;

    static void Describe(engine::TypeBuilder<ButtonSound>& t) { t.field("click", &ButtonSound::click); }

    void Start() override;
    // A press plays nothing yet: the source is prepared, and whether a press should sound is still
    // open.
    void OnPointerDown(engine::PointerEventData& eventData) override { (void)eventData; }
};

} // namespace parkgame
