/*
 * Walks a list of actions in order and runs those whose key is not yet marked with 1 in the
 * preferences. A standard exception is logged and does not keep later actions from running.
 */
#include "src/shell/AppVersionAction.h"

#include <exception>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"

namespace parkgame {

void AppVersionAction::VersionAction::CheckAndInvokeVersionAction() const {
    // Name "1.2" with code "7" gives "VersionAction (1.2:7)"; changing either part makes a new
    // key, so the action runs again.
    const std::string key = prefsKey();
    if (engine::Prefs::GetInt(key, 0) == 1) {
        engine::Debug::Log(key + " Has Been Invoke Addition Action");
        return;
    }
    engine::Prefs::SetInt(key, 1);
    engine::Debug::Log(key + " begin Invoke Addition Action");
    try {
        // An entry without a function is still marked as done.
        if (additionAction) {
            additionAction();
        }
        engine::Debug::Log(key + " end Invoke Addition Action");
    } catch (const std::exception& error) {
        engine::Debug::LogError(key + " exception Invoke Addition Action : " + error.what());
    }
}

void AppVersionAction::VersionAction::CheckAndInvoke(const std::vector<VersionAction>& actions) {
    for (const VersionAction& action : actions) {
        action.CheckAndInvokeVersionAction();
    }
    engine::Debug::Log("End VersionAction Checker");
}

void AppVersionAction::SetVersionActions() {
    VersionAction::CheckAndInvoke({});
}

} // namespace parkgame
