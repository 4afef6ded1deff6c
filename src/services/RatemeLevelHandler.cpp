/*
 * Records won levels, works out when a rating prompt is due, and lets the level flow go on
 * afterwards. CompleteLevel saves the id, CheckLevelTrigger compares the saved ids with those
 * saved at the last prompt, and the dialog opens either within that call or on a later scene load,
 * as onlyShowDiaglogAfterGameCompleteMenu chooses. The id lists in memory are read again from the
 * preferences at each check, so a change must be saved before the check runs.
 */
#include "src/services/RatemeLevelHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "engine/time/Time.h"
#include "src/services/SDKManager.h"
#include "src/ui/MessageBox.h"

namespace parkgame {

void RatemeLevelHandler::Describe(engine::TypeBuilder<RatemeLevelHandler>& t) {
    // The id lists and the two run-time flags are not registered, since they are filled in while
    // the game runs.
    t.field("showRatemeLevelInterval", &RatemeLevelHandler::showRatemeLevelInterval)
        .field("countLevelOnlyCurrentPlay", &RatemeLevelHandler::countLevelOnlyCurrentPlay)
        .field("showRatemeCountLimit", &RatemeLevelHandler::showRatemeCountLimit)
        .field("countLimitOnlyCurrentPlay", &RatemeLevelHandler::countLimitOnlyCurrentPlay)
        .field("hasTwoLevel", &RatemeLevelHandler::hasTwoLevel)
        .field("onlyShowDiaglogAfterGameCompleteMenu", &RatemeLevelHandler::onlyShowDiaglogAfterGameCompleteMenu);
    t.op("ShowRatemeDialog", &RatemeLevelHandler::ShowRatemeDialog)
        .op("OnRatemeDialogClose", &RatemeLevelHandler::OnRatemeDialogClose)
        .op("ResetPreferenceKeys", &RatemeLevelHandler::ResetPreferenceKeys);
}

RatemeLevelHandler* RatemeLevelHandler::GetInstance() {
    if (instance) {
        return instance.get();
    }
    engine::Ref<engine::GameObject> made =
        engine::Object::Instantiate(engine::Resources::Load<engine::Template>(kTemplate));
    // The search covers the children too, so the handler need not sit on the template's root.
    RatemeLevelHandler* handler = made ? made->GetComponentInChildren<RatemeLevelHandler>(true) : nullptr;
    if (handler == nullptr) {
        engine::Debug::LogError(std::string("RatemeLevelHandler: the template \"") + kTemplate + "\" gives no handler");
        return nullptr;
    }
    made->setName("RatemeLevelHandler");
    instance = handler;
    return handler;
}

void RatemeLevelHandler::Awake() {
    // A second handler removes its whole object before it touches the preferences or listens for
    // scenes.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    if (countLevelOnlyCurrentPlay) {
        // Taking the saved ids as the new baseline makes levels from earlier runs stop counting
        // towards the next prompt. This must come before CheckLevelTrigger, which reads the
        // baseline.
        UpdatePreLevel();
    }
    if (countLimitOnlyCurrentPlay) {
        engine::Prefs::SetInt(nowShowRatemeCountPrefsKey, 0);
        engine::Debug::Log("Rest Reteme Count Limit : " +
                           engine::text::ToString(engine::Prefs::GetInt(nowShowRatemeCountPrefsKey)));
    }
    CheckLevelTrigger();
    // The scene event can outlive this handler, so the listener holds a handle and tests it.
    engine::Ref<RatemeLevelHandler> self(this);
    sceneListener_ = engine::SceneManager::sceneLoaded().AddListener([self](engine::Scene, engine::LoadSceneMode) {
        if (self) {
            self->OnSceneLoaded();
        }
    });
}

void RatemeLevelHandler::OnDestroy() {
    // A duplicate destroyed in Awake has registered nothing, and its id is still 0.
    if (sceneListener_ != 0) {
        engine::SceneManager::sceneLoaded().RemoveListener(sceneListener_);
    }
}

void RatemeLevelHandler::OnSceneLoaded() {
    // Tells ShowRatemeDialogWithCheck that the scene has changed since the last level was
    // reported, so that a prompt meant for the old scene is dropped.
    sceneChangeFlagWhileDelay = true;
    if (!onlyShowDiaglogAfterGameCompleteMenu && canShowDialgoNow) {
        canShowDialgoNow = false;
        ShowRatemeDialog();
    }
}

bool RatemeLevelHandler::RatemeDisabled() {
    SDKManager* hub = SDKManager::Instance();
    // Without a hub, rating counts as still enabled.
    return hub != nullptr && hub->IsRatemeDisabled();
}

void RatemeLevelHandler::CheckLevelTrigger() {
    String2List(nowLevelIds, engine::Prefs::GetString(nowLevelPrefsKey));
    String2List(preLevelIds, engine::Prefs::GetString(preLevelPrefsKey));
    const int shown = engine::Prefs::GetInt(nowShowRatemeCountPrefsKey);
    const bool disabled = RatemeDisabled();
    engine::Debug::Log("now Ids (" + List2String(nowLevelIds) + " ) --> Old ids ( " + List2String(preLevelIds) +
                       " ) + current Limit : " + engine::text::ToString(shown) +
                       " --> Limit In :" + engine::text::ToString(showRatemeCountLimit));
    engine::Debug::Log("Is Diable : " + engine::text::ToString(disabled));
    // With an interval of 3 and 2 ids at the last prompt, at least 5 ids are needed now. With a
    // limit of 2, a prompt is possible after 0 or 1 earlier ones, not after 2.
    canShowDialgoNow = nowLevelIds.size() >= preLevelIds.size() + static_cast<std::size_t>(showRatemeLevelInterval) &&
                       shown < showRatemeCountLimit && !disabled;
}

void RatemeLevelHandler::CompleteLevelWithoutDialog(const std::string& levelId) {
    sceneChangeFlagWhileDelay = false;
    // A replayed level adds nothing, so progress counts distinct ids. The return also leaves
    // canShowDialgoNow as the last check set it.
    if (std::find(nowLevelIds.begin(), nowLevelIds.end(), levelId) != nowLevelIds.end()) {
        engine::Debug::Log(" Already have target ID : " + levelId);
        return;
    }
    nowLevelIds.push_back(levelId);
    // Saved before the check, because CheckLevelTrigger replaces the list in memory with the saved
    // one.
    engine::Prefs::SetString(nowLevelPrefsKey, List2String(nowLevelIds));
    CheckLevelTrigger();
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, Action callBack) {
    CompleteLevelWithoutDialog(levelId);
    // Stored before either branch, since both can reach OnRatemeDialogClose, which runs the stored
    // callback.
    onCloseCallBack = std::move(callBack);
    if (onlyShowDiaglogAfterGameCompleteMenu) {
        ShowRatemeDialogWithCheck(nullptr);
    } else {
        // In this mode the caller goes on at once, and a due prompt waits for OnSceneLoaded.
        OnRatemeDialogClose();
    }
}

void RatemeLevelHandler::ShowRatemeDialogWithCheck(const Action&) {
    engine::Debug::Log("ShowRateMeDialogWithCheck : " + engine::text::ToString(sceneChangeFlagWhileDelay) +
                       " canShowDialgoNow : " + engine::text::ToString(canShowDialgoNow) + " --> " +
                       engine::text::ToString(engine::Time::time()));
    if (!sceneChangeFlagWhileDelay && canShowDialgoNow) {
        ShowRatemeDialog();
    } else {
        // No prompt is shown, so the stored callback runs now instead of waiting for an answer.
        OnRatemeDialogClose();
    }
}

void RatemeLevelHandler::ShowRatemeDialog() {
    // The prompt is counted when it opens, not when it is answered, so "No" uses up one of the
    // allowed prompts as well.
    OnShowRateMe();
    engine::Ref<RatemeLevelHandler> self(this);
    auto close = [self] {
        // The handler may be gone by the time the player answers; the box is closed in either
        // case.
        if (self) {
            self->OnRatemeDialogClose();
        }
        if (MessageBox* box = MessageBox::Instance()) {
            box->CloseMessageBox();
        }
    };
    const std::string product = engine::Application::productName();
    // The two-step form first asks whether the player enjoys the game, and opens the rate panel
    // only on "Yes".
    if (hasTwoLevel) {
        MessageBox::ShowYesNoDialog(
            "Are you enjoying " + product + " ?", "Yes", [product] { MessageBox::ShowRatepanel(product); }, "No",
            close);
        return;
    }
    // The box closes on both answers: it only runs callbacks and would otherwise stay open.
    MessageBox::ShowYesNoDialog(
        "Would you like to rate us?", "Yes",
        [close] {
            // Closing comes first, so the stored callback has run and the box is shut before the
            // rate page opens.
            close();
            if (SDKManager* hub = SDKManager::Instance()) {
                hub->ShowGameRatePage();
            }
        },
        "No", close);
}

void RatemeLevelHandler::OnRatemeDialogClose() {
    engine::Debug::Log("OnRatemeDialogClose : " + engine::text::ToString(engine::Time::time()));
    if (onCloseCallBack) {
        // The callback is moved out before it runs, so one that reports another level can store a
        // new callback without losing it, and a second close finds nothing to run.
        Action callback = std::move(onCloseCallBack);
        onCloseCallBack = nullptr;
        callback();
    }
}

void RatemeLevelHandler::OnShowRateMe() {
    // The baseline and the count are saved first, so the check sees both. With 3 ids, an empty old
    // baseline and an interval of 3, the test goes from 3 >= 3 to 3 >= 6, and no prompt is due.
    UpdatePreLevel();
    AddShowRateMe();
    CheckLevelTrigger();
}

void RatemeLevelHandler::AddShowRateMe() {
    engine::Prefs::SetInt(nowShowRatemeCountPrefsKey, engine::Prefs::GetInt(nowShowRatemeCountPrefsKey) + 1);
}

void RatemeLevelHandler::UpdatePreLevel() {
    // Copies the saved text only; preLevelIds follows at the next CheckLevelTrigger.
    engine::Prefs::SetString(preLevelPrefsKey, engine::Prefs::GetString(nowLevelPrefsKey));
}

void RatemeLevelHandler::ResetPreferenceKeys() {
    engine::Prefs::DeleteKey(nowLevelPrefsKey);
    engine::Prefs::DeleteKey(preLevelPrefsKey);
    engine::Prefs::DeleteKey(nowShowRatemeCountPrefsKey);
    nowLevelIds.clear();
    preLevelIds.clear();
}

int RatemeLevelHandler::PlayedLevelCount() {
    std::vector<std::string> ids;
    // Reads the preferences directly, so it works without a live handler.
    String2List(ids, engine::Prefs::GetString(nowLevelPrefsKey));
    return static_cast<int>(ids.size());
}

std::string RatemeLevelHandler::List2String(const std::vector<std::string>& list) {
    // Ids must not contain a comma, because String2Array splits on it.
    return engine::text::Join(",", list);
}

void RatemeLevelHandler::String2List(std::vector<std::string>& list, const std::string& text) {
    list = String2Array(text);
    // Drops an empty first piece, so that a key never saved does not count as one level.
    if (!list.empty() && list.front().empty()) {
        list.erase(list.begin());
    }
}

std::vector<std::string> RatemeLevelHandler::String2Array(const std::string& text) {
    return engine::text::Split(text, ',');
}

} // namespace parkgame
