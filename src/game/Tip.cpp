/*
 * Holds a freeze on game time, keyed to this object, from Awake until the tip closes. A fresh tap
 * closes it once `readOver` is set, while the mode buttons don't wait for that. Both ways end in
 * Dispose, and OnDestroy also releases the hold for a tip destroyed from elsewhere.
 */
#include "src/game/Tip.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "packages/tween/Tweens.h"
#include "packages/virtualinput/VirtualInput.h"
#include "src/game/CarParkUICtrl.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

namespace {

// Counts new presses only, so a finger already held down when the second ends doesn't dismiss the
// tip.
bool TouchedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) {
        return true;
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

} // namespace

void Tip::Describe(engine::TypeBuilder<Tip>& t) {
    t.field("readOver", &Tip::readOver)
        .field("TouchDispose", &Tip::TouchDispose)
        .op("ChangeMode", &Tip::ChangeMode)
        .op("ChangeMode2", &Tip::ChangeMode2);
}

void Tip::Awake() {
    // The tip's own hold on the time manager: a pause or a finished level keeps its freeze.
    TimeManager::FreezeTime(gameObject());
    // Only the on-screen controls' axes are stopped; the device's keys are not virtual.
    for (const char* axis : {"Vertical", "Horizontal"}) {
        if (virtualinput::VirtualInput::AxisExists(axis)) {
            virtualinput::VirtualInput::SetAxisZero(axis);
        }
    }
    // A button may close the tip within the second, so the callback checks the reference before
    // writing.
    engine::Ref<Tip> self(this);
    tween::DelayedCall(1, [self] {
        if (self) {
            self->readOver = true;
        }
    }).SetTarget(this);
}

void Tip::Update() {
    if (readOver && TouchDispose && TouchedThisFrame()) {
        Dispose();
    }
}

void Tip::OnDestroy() {
    TimeManager::UnFreezeTime(gameObject());
}

void Tip::ChangeMode() {
    SetModeToggle(true);
}

void Tip::ChangeMode2() {
    SetModeToggle(false);
}

void Tip::SetModeToggle(bool on) {
    // Released before the toggle is set, so that whatever reacts to the toggle runs without this
    // tip's freeze. Dispose and OnDestroy repeat the call for the same object.
    TimeManager::UnFreezeTime(gameObject());
    engine::Ref<engine::GameObject> gameUi = engine::GameObject::Find("GameUI");
    CarParkUICtrl* hud = gameUi ? gameUi->GetComponent<CarParkUICtrl>() : nullptr;
    if (hud != nullptr && hud->modeToggle) {
        hud->modeToggle->setIsOn(on);
    }
    Dispose();
}

void Tip::Dispose() {
    TimeManager::UnFreezeTime(gameObject());
    engine::Object::Destroy(gameObject());
}

} // namespace parkgame
