#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Keeps a named music playlist playing in its scene.
class BGMStayCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(BGMStayCtrl, engine::Behaviour)
public:
    std::string MusicName = "Cover";

    static void Describe(engine::TypeBuilder<BGMStayCtrl>& t) {
        t.field("MusicName", &BGMStayCtrl::MusicName).op("PlayBGM", &BGMStayCtrl::PlayBGM);
    }

    // Starts the playlist unless it is the one playing already.
    void PlayBGM();

    void Start() override;
};

} // namespace parkgame
