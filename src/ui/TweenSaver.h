#pragma once

#include "engine/core/Behaviour.h"
#include "src/ui/UITween.h"

namespace parkgame {

// Holds a reference to a show/hide tween for scenes to point at.
class TweenSaver : public engine::Behaviour {
    ENGINE_COMPONENT(TweenSaver, engine::Behaviour)
public:
    engine::Ref<UITween> tween;

    static void Describe(engine::TypeBuilder<TweenSaver>& t) { t.field("tween", &TweenSaver::tween); }
};

} // namespace parkgame
