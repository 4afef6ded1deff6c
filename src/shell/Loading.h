#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/time/Coroutine.h"

namespace parkgame {

// The loading scene: shows a tip and the progress while the target scene loads in the background
// (or, in timed mode, for a set time), then moves on to the target.
class Loading : public engine::Behaviour {
    ENGINE_COMPONENT(Loading, engine::Behaviour)
public:
    static inline std::string loadName;

    std::shared_ptr<engine::AsyncOperation> async;
    int progress = 0;
    float value = 0;
    float keepTime = 0;
    float totleTime = 0;
    bool isAsync = true;
    bool isStart = false;
    std::vector<engine::Ref<engine::GameObject>> tips;

    static void Describe(engine::TypeBuilder<Loading>& t);

    // Goes to `sceneName` by way of the loading scene; every caller passes "Loading".
    static void LoadScene(const std::string& sceneName, const std::string& loadingScene);
    void StartLoadScene();

    void Start() override;
    void Update() override;

private:
    engine::Coroutine LoadTarget();
};

} // namespace parkgame
