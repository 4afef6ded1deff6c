#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Image.h"

namespace parkgame {

// A black canvas faded over the screen and back, in real time: at full black it either tells an
// object by message or loads a scene. One fade runs at a time; it removes itself when done.
class FadeEffect : public engine::Behaviour {
    ENGINE_COMPONENT(FadeEffect, engine::Behaviour)
public:
    engine::Ref<engine::Image> fader;
    engine::Ref<engine::GameObject> mobj;
    std::string mfun;
    float ftime = 0;
    float keeptime = 0;
    std::string SceneName;

    static inline engine::Ref<FadeEffect> single;
    static inline std::string LastSceneName;

    static void Describe(engine::TypeBuilder<FadeEffect>& t) { t.field("fader", &FadeEffect::fader); }

    static void DoFade(float ftime, engine::GameObject* messobj, const std::string& messfun, float keeptime);
    static void DoChangeScene(const std::string& sceneName, float ftime, float keeptime);
    static void BackLastScene(float ftime, float keeptime);

private:
    static FadeEffect* Begin(float ftime, float keeptime, bool keepAcrossLoads);
    // The fade runs as this object's own coroutine rather than as tweens, so that a scene change
    // that stops every tween can't leave the screen black with every later fade refused.
    engine::Coroutine Run();
    engine::Coroutine FadeTo(float alpha);
    void AtBlack();
    void SetAlpha(float alpha);
};

} // namespace parkgame
