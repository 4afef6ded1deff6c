#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Image.h"

namespace parkgame {

// The first scene: starts the SDK hub, plays the logos, loads the next scene in the background with its
// activation held back, marks the first start, and activates the scene once both the load and the logos are
// done, asking the hub for an interstitial then when its switch is on. Its display is a counted usage event.
class SplashScreen : public engine::Behaviour {
    ENGINE_COMPONENT(SplashScreen, engine::Behaviour)
public:
    // One logo.
    struct SplashImage {
        std::shared_ptr<engine::Sprite> splashSprite;
        engine::Color initColor{0, 0, 0, 0};
        engine::Color showColor{1, 1, 1, 1};
        float showDuration = 0.5f;
        float keepDuration = 0.5f;
        float hideDuration = 0.5f;
        engine::Color hideColor{0, 0, 0, 0};
        bool useScale = false;

        static void Describe(engine::RecordBuilder<SplashImage>& t);
    };

    std::string menuAnalyticsName = "splashscreen";
    bool showPromotMoreGameList = true;
    bool showSplashLoadingAd = false;
    float additionPreloadSceneDelay = 1;
    std::string preloadScene;
    std::string firstStartUpScene;
    std::string prefsKey_hasStartUpBefore = "hasStartUpBefore";
    engine::Ref<engine::Image> splashImage;
    std::vector<SplashImage> splashAnims;
    std::shared_ptr<engine::AsyncOperation> async;
    bool hasFinishLogo = false;

    static void Describe(engine::TypeBuilder<SplashScreen>& t);

    bool hasStartUpBefore() const;
    void setHasStartUpBefore(bool value);

    void ShowLogo(std::function<void()> onFinished);
    void Load_Scene();
    void CheckShowAd(bool ignoreMoreGameList);
    void ChangeScene();
    static engine::GameObject* CopyObj(engine::GameObject* original, engine::Transform* parent);

    void Start() override;

private:
    engine::Coroutine LoadScene();
};

} // namespace parkgame
