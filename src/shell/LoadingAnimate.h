#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/Loading.h"

namespace parkgame {

// References of the loading scene's animation; it has no behaviour of its own.
class LoadingAnimate : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingAnimate, engine::Behaviour)
public:
    engine::Ref<Loading> loading;
    engine::Ref<engine::RectTransform> car;

    static void Describe(engine::TypeBuilder<LoadingAnimate>& t);
};

} // namespace parkgame
