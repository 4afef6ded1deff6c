/*
 * Reduces the state of the panel stack to one flag, available or not, and applies it to the listed
 * objects. CheckState recomputes the flag and applies it on a change, so scales and positions set
 * elsewhere stay until the next switch. The manager is looked up anew at each test.
 */
#include "src/ui/widget/WidgetConflictDetect.h"

#include "src/game/UnlockTypePanel.h"
#include "src/ui/widget/WidgetManager.h"

namespace parkgame {

using Orvane::Widget::WidgetManager;
using Orvane::Widget::WidgetName;

void WidgetConflictDetect::Describe(engine::TypeBuilder<WidgetConflictDetect>& t) {
    // SetState has two overloads, so the cast names the one without arguments for registration.
    t.field("stateFlag", &WidgetConflictDetect::stateFlag)
        .field("preStateFlag", &WidgetConflictDetect::preStateFlag)
        .field("setActiveItems", &WidgetConflictDetect::setActiveItems)
        .field("setInverseActiveItems", &WidgetConflictDetect::setInverseActiveItems)
        .field("scaleItems", &WidgetConflictDetect::scaleItems)
        .field("availableStateScale", &WidgetConflictDetect::availableStateScale)
        .field("unAvailableStateScale", &WidgetConflictDetect::unAvailableStateScale)
        .field("positionItems", &WidgetConflictDetect::positionItems)
        .field("availableStatePosition", &WidgetConflictDetect::availableStatePosition)
        .field("unAvailableStatePosition", &WidgetConflictDetect::unAvailableStatePosition)
        .field("requireTopWidget", &WidgetConflictDetect::requireTopWidget)
        .field("conflictWidgets", &WidgetConflictDetect::conflictWidgets)
        .op("CheckState", &WidgetConflictDetect::CheckState)
        .op("SetState", static_cast<void (WidgetConflictDetect::*)()>(&WidgetConflictDetect::SetState));
}

bool WidgetConflictDetect::CheckIsTargetWidgetState(WidgetName id, bool requireTopWidget) {
    WidgetManager* manager = WidgetManager::Instance();
    // Without a manager no panel counts as open, which makes CheckAvailable answer true.
    if (manager == nullptr) {
        return false;
    }
    // If panel A lies beneath panel B, A matches here only with requireTopWidget off, while B
    // matches either way.
    return manager->CheckTopWidget(id) || (!requireTopWidget && manager->CheckWidget(id));
}

bool WidgetConflictDetect::CheckWidgetContainInList(const std::vector<WidgetName>& ids, bool requireTopWidget) {
    for (WidgetName id : ids) {
        if (CheckIsTargetWidgetState(id, requireTopWidget)) {
            return true;
        }
    }
    return false;
}

bool WidgetConflictDetect::CheckAvailable() const {
    // One match is enough to make the state unavailable; an empty list leaves it available.
    return !CheckWidgetContainInList(conflictWidgets, requireTopWidget);
}

void WidgetConflictDetect::Start() {
    // Applied directly because preStateFlag begins as true: CheckState would see no change in an
    // available first state and would not apply it.
    SetState(CheckAvailable());
}

void WidgetConflictDetect::CheckState() {
    stateFlag = CheckAvailable();
    if (stateFlag != preStateFlag) {
        preStateFlag = stateFlag;
        SetState(stateFlag);
    }
}

void WidgetConflictDetect::SetState() {
    // Applies stateFlag as it stands, without recomputing it. If it was set to false by hand while
    // nothing conflicts, the next CheckState computes true, finds it different from preStateFlag
    // and switches back.
    preStateFlag = stateFlag;
    SetState(stateFlag);
}

void WidgetConflictDetect::SetState(bool flag) {
    UnlockTypePanel::ToggleOjectActive(&setActiveItems, flag);
    UnlockTypePanel::ToggleOjectActive(&setInverseActiveItems, !flag);
    // Both values are absolute and replace what the items had, so the items' authored scale and
    // position are not restored.
    SetScale(flag ? availableStateScale : unAvailableStateScale);
    SetPosition(flag ? availableStatePosition : unAvailableStatePosition);
}

void WidgetConflictDetect::SetScale(engine::Vector3 scale) {
    for (const engine::Ref<engine::RectTransform>& item : scaleItems) {
        if (item) {
            item->setLocalScale(scale);
        }
    }
}

void WidgetConflictDetect::SetPosition(engine::Vector3 position) {
    for (const engine::Ref<engine::RectTransform>& item : positionItems) {
        if (item) {
            item->setAnchoredPosition3D(position);
        }
    }
}

} // namespace parkgame
