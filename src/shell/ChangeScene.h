#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"

namespace parkgame {

// A scene change behind a picture that covers the screen: it fades the picture in over real time,
// loads the scene synchronously at full cover and fades back out. It lives for one change.
class ChangeScene : public engine::Behaviour {
    ENGINE_COMPONENT(ChangeScene, engine::Behaviour)
public:
    std::shared_ptr<engine::Texture2D> image;
    float nowalpha = 0;
    float addtime = 5;
    bool isOut = true;
    std::string loadName;
    double lastTime = 0;
    static inline std::string lastSceneName;

    static void Describe(engine::TypeBuilder<ChangeScene>& t);

    // Ignored while another change runs; every caller passes speed 2.
    static void StartChange(const std::string& scenename, float caddtime);

    void Start() override;
    void Update() override;
    void OnGUI() override;
};

} // namespace parkgame
