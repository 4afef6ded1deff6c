#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Runs actions once per application version. The game has no version actions, so it only reports
// that the check has ended.
class AppVersionAction : public engine::Behaviour {
    ENGINE_COMPONENT(AppVersionAction, engine::Behaviour)
public:
    struct VersionAction {
        std::string versionName;
        std::string versionCode;
        std::function<void()> additionAction;

        std::string prefsKey() const { return "VersionAction (" + versionName + ":" + versionCode + ")"; }
        // Stores the key before running, so a failing action is never tried again.
        void CheckAndInvokeVersionAction() const;
        static void CheckAndInvoke(const std::vector<VersionAction>& actions);
    };

    static void Describe(engine::TypeBuilder<AppVersionAction>& t) {
        t.op("SetVersionActions", &AppVersionAction::SetVersionActions)
            .op("VersionCode_1_Action", &AppVersionAction::VersionCode_1_Action)
            .op("VersionCode_2_Action", &AppVersionAction::VersionCode_2_Action);
    }

    void Start() override { SetVersionActions(); }
    void SetVersionActions();
    void VersionCode_1_Action() {}
    void VersionCode_2_Action() {}
};

} // namespace parkgame
