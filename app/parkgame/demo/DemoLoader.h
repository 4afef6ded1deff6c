#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/Coroutine.h"

namespace parkgame {

// The engine demo's first scene: puts a template in the scene by path, then loads the next scene in
// the background with its activation held until the load has reached 90 %.
class DemoLoader : public engine::Behaviour {
    ENGINE_COMPONENT(DemoLoader, engine::Behaviour)
public:
    std::string nextScene;
    std::string templatePath;
    float holdSeconds = 1;

    static void Describe(engine::TypeBuilder<DemoLoader>& t) {
        t.field("nextScene", &DemoLoader::nextScene)
            .field("templatePath", &DemoLoader::templatePath)
            .field("holdSeconds", &DemoLoader::holdSeconds);
    }

    void Start() override;

private:
    engine::Coroutine LoadNext();
};

} // namespace parkgame
