#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/CanvasScaler.h"
#include "src/promo/ScreenOrientationConfig.h"

namespace parkgame {

// Keeps a promotion view laid out for the screen: turns the reference resolution of its root canvas
// scaler between portrait and landscape, shows the objects made for the orientation, and can set the
// device's orientation switches while the view is enabled.
class PromotCanvasOrientation : public engine::Behaviour {
    ENGINE_COMPONENT(PromotCanvasOrientation, engine::Behaviour)
public:
    bool showDebugLog = false;
    engine::Event<> _canvasOrientationChangeEvent;
    std::vector<engine::Ref<engine::GameObject>> portraitStateItems;
    std::vector<engine::Ref<engine::GameObject>> landscapeStateItems;
    bool inChangeCanvasOrientation = false;
    bool detectCanvasOrientation = true;
    float detectCanvasOrientationDelay = 1;
    float detectCanvasOrientationLeft = 0.5f;
    bool setDeviceOrientation = false;
    engine::Ref<engine::CanvasScaler> _rootCanvasScaler;
    engine::Ref<engine::Transform> _rootParentItem;
    ScreenOrientationConfig oldScreenOrientation;
    ScreenOrientationConfig targetScreenOrientation;

    static void Describe(engine::TypeBuilder<PromotCanvasOrientation>& t);

    // The screen's orientation family: Portrait or LandscapeLeft.
    static engine::ScreenOrientation screenOrientation();
    static engine::ScreenOrientation deviceOrientation();
    engine::ScreenOrientation canvasOrientation();
    engine::CanvasScaler* rootCanvasScaler();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CheckCanvasOrientation();
    void SetCanvasToOrientation(engine::ScreenOrientation orientation);
    void SetScreenStateItems();
    void SetScreenStateItems(engine::ScreenOrientation orientation);
    void TriggerOrientationChangeEvent() { _canvasOrientationChangeEvent.Invoke(); }
    void SetDeviceToScreenOrientation(const ScreenOrientationConfig& config);
    void ChangeDeviceToTargetScreenOrientation() { SetDeviceToScreenOrientation(targetScreenOrientation); }
    void ChangeDeviceBackToScreenOrientation() { SetDeviceToScreenOrientation(oldScreenOrientation); }

private:
    engine::Coroutine Turn(engine::ScreenOrientation orientation);
    std::string StateLine();
};

} // namespace parkgame
