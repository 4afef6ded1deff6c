/*
 * Runs the loading screen between two scenes. LoadScene stores the target and changes to the
 * loading scene, where Start shows a tip and one of two modes begins: in async mode
 * StartLoadScene's coroutine loads the target, in timed mode Update counts `keepTime` down and
 * then fades over. Both modes feed `value`, which LoadingSlot reads.
 */
#include "src/shell/Loading.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "src/shell/ChangeScene.h"
#include "src/shell/FadeEffect.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

void Loading::Describe(engine::TypeBuilder<Loading>& t) {
    t.field("keepTime", &Loading::keepTime)
        .field("isAsync", &Loading::isAsync)
        .field("tips", &Loading::tips)
        .op("StartLoadScene", &Loading::StartLoadScene);
}

void Loading::LoadScene(const std::string& sceneName, const std::string& loadingScene) {
    // Static, so the name outlives the scene change and reaches the Loading component of the next
    // scene.
    loadName = sceneName;
    ChangeScene::StartChange(loadingScene, 2);
}

void Loading::Start() {
    // Only the first two tips take part; a scene with fewer shows what it has.
    int candidates = std::min<int>(2, static_cast<int>(tips.size()));
    if (candidates > 0) {
        if (engine::GameObject* tip = tips[engine::Random::Range(0, candidates)].get()) {
            tip->SetActive(true);
        }
    }
    TimeManager::setScale(1);
    // Update counts `keepTime` down, so the full length is kept here as its divisor.
    totleTime = keepTime;
    if (isAsync) {
        Invoke("StartLoadScene", 1);
    }
}

void Loading::StartLoadScene() {
    isStart = true;
    StartCoroutine(LoadTarget());
}

engine::Coroutine Loading::LoadTarget() {
    async = engine::SceneManager::LoadSceneAsync(loadName);
    if (!async) {
        co_return;
    }
    co_await async;
}

void Loading::Update() {
    if (isAsync) {
        if (isStart && async) {
            progress = static_cast<int>(async->progress() * 100);
            value = async->progress();
        }
        return;
    }
    if (keepTime <= 0) {
        FadeEffect::DoChangeScene(loadName, 0.5f, 0.2f);
        return;
    }
    float delta = engine::Time::deltaTime();
    // With a total of 2, 1.5 left and a delta of 0.5, this gives 1 - 1 / 2 = 0.5.
    value = 1 - (keepTime - delta) / totleTime;
    keepTime -= delta;
}

} // namespace parkgame
