/*
 * Registers one operation that takes a scene name and hands it to Loading with "Loading" as the
 * intermediate scene.
 */
#include "src/tools/demo/LoadingDemo.h"

#include "src/shell/Loading.h"

namespace parkgame {

void LoadingDemo::Describe(engine::TypeBuilder<LoadingDemo>& t) {
    t.op("LoadThroughLoading", &LoadingDemo::LoadThroughLoading);
}

void LoadingDemo::LoadThroughLoading(std::string sceneName) {
    Loading::LoadScene(sceneName, "Loading");
}

} // namespace parkgame
