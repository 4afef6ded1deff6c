#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Opens a store link when the button on its object is clicked. A browser link to an app's page opens in the
// store app instead.
class OpenApp : public engine::Behaviour {
    ENGINE_COMPONENT(OpenApp, engine::Behaviour)
public:
    std::string url;

    static void Describe(engine::TypeBuilder<OpenApp>& t) {
        t.field("url", &OpenApp::url);
        t.op("OpenApplication", &OpenApp::OpenApplication);
    }

    void OpenApplication();

    void Start() override;
};

} // namespace parkgame
