/*
 * Keeps the shape of a canvas in step with the way the screen is turned, and can push orientation
 * settings to the device. Update polls; when screen and canvas disagree, the Turn coroutine swaps
 * the reference resolution, switches the orientation objects and raises the change event over the
 * following frames. While it runs, inChangeCanvasOrientation holds the polling off. Enabling the
 * component applies the target configuration to the device, and disabling it applies the old one.
 */
#include "src/promo/PromotCanvasOrientation.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "src/promo/PromotDebug.h"

namespace parkgame {

namespace {

using engine::ScreenOrientation;

bool IsLandscape(ScreenOrientation orientation) {
    return ScreenOrientationConfig::ClampScreenOrientationType(orientation) == ScreenOrientation::LandscapeLeft;
}

// Null entries are skipped, and an object already in the wanted state is left untouched, which
// matters because Update leads here every frame.
void ShowItems(const std::vector<engine::Ref<engine::GameObject>>& items, bool shown) {
    for (const engine::Ref<engine::GameObject>& item : items) {
        if (item && item->activeSelf() != shown) {
            item->SetActive(shown);
        }
    }
}

} // namespace

void PromotCanvasOrientation::Describe(engine::TypeBuilder<PromotCanvasOrientation>& t) {
    t.field("showDebugLog", &PromotCanvasOrientation::showDebugLog)
        .field("_canvasOrientationChangeEvent", &PromotCanvasOrientation::_canvasOrientationChangeEvent)
        .field("portraitStateItems", &PromotCanvasOrientation::portraitStateItems)
        .field("landscapeStateItems", &PromotCanvasOrientation::landscapeStateItems)
        .field("detectCanvasOrientation", &PromotCanvasOrientation::detectCanvasOrientation)
        .field("detectCanvasOrientationDelay", &PromotCanvasOrientation::detectCanvasOrientationDelay)
        .field("setDeviceOrientation", &PromotCanvasOrientation::setDeviceOrientation)
        .field("oldScreenOrientation", &PromotCanvasOrientation::oldScreenOrientation)
        .field("targetScreenOrientation", &PromotCanvasOrientation::targetScreenOrientation)
        .op("CheckCanvasOrientation", &PromotCanvasOrientation::CheckCanvasOrientation)
        .op("ChangeDeviceToTargetScreenOrientation", &PromotCanvasOrientation::ChangeDeviceToTargetScreenOrientation)
        .op("ChangeDeviceBackToScreenOrientation", &PromotCanvasOrientation::ChangeDeviceBackToScreenOrientation);
}

ScreenOrientation PromotCanvasOrientation::screenOrientation() {
    // The editor has no turned device, so the shape of the view decides. A square view, say 1080
    // by 1080, counts as Portrait.
    if (engine::Application::isEditor()) {
        return engine::Screen::height() >= engine::Screen::width() ? ScreenOrientation::Portrait
                                                                   : ScreenOrientation::LandscapeLeft;
    }
    return IsLandscape(engine::Screen::orientation()) ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

ScreenOrientation PromotCanvasOrientation::deviceOrientation() {
    if (engine::Application::isEditor()) {
        return engine::Screen::width() > engine::Screen::height() ? ScreenOrientation::LandscapeLeft
                                                                  : ScreenOrientation::Portrait;
    }
    // Only the two reversed ways of holding the device are read from it. The rest falls back to
    // the screen's own orientation, which is not clamped, so the result is not limited to the two
    // families.
    switch (engine::Screen::deviceOrientation()) {
    case engine::DeviceOrientation::LandscapeRight:
        return ScreenOrientation::LandscapeRight;
    case engine::DeviceOrientation::PortraitUpsideDown:
        return ScreenOrientation::PortraitUpsideDown;
    default:
        return engine::Screen::orientation();
    }
}

ScreenOrientation PromotCanvasOrientation::canvasOrientation() {
    engine::CanvasScaler* scaler = rootCanvasScaler();
    if (scaler == nullptr) {
        // This value does not tell a missing scaler from a landscape one, so callers that care
        // test rootCanvasScaler() first.
        return ScreenOrientation::LandscapeLeft;
    }
    const engine::Vector2 reference = scaler->referenceResolution();
    // 1080 by 1920 gives Portrait. Equal sides give LandscapeLeft, unlike the square view in
    // screenOrientation().
    return reference.x < reference.y ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

engine::CanvasScaler* PromotCanvasOrientation::rootCanvasScaler() {
    // The search runs once. _rootParentItem is filled even when no scaler is found, so a view
    // outside a canvas does not search its parents again every frame. Both references must be
    // empty for a new search.
    if (!_rootCanvasScaler && !_rootParentItem) {
        _rootCanvasScaler = GetComponentInParent<engine::CanvasScaler>(true);
        _rootParentItem = _rootCanvasScaler ? _rootCanvasScaler->transform() : transform()->root();
    }
    return _rootCanvasScaler.get();
}

void PromotCanvasOrientation::OnEnable() {
    CheckCanvasOrientation();
    inChangeCanvasOrientation = false;
    // The check above is immediate; the polling in Update then waits for this delay.
    detectCanvasOrientationLeft = detectCanvasOrientationDelay;
    if (showDebugLog) {
        PromotDebug::Log(" detect : " + std::string(detectCanvasOrientation ? "True" : "False") +
                             ", delay : " + std::to_string(detectCanvasOrientationDelay),
                         this);
    }
    ChangeDeviceToTargetScreenOrientation();
}

void PromotCanvasOrientation::OnDisable() {
    // oldScreenOrientation is a configured field; OnEnable does not record the screen's state into
    // it.
    ChangeDeviceBackToScreenOrientation();
}

void PromotCanvasOrientation::Update() {
    // After the countdown has run out, the check repeats every frame for as long as no turn is in
    // progress.
    if (detectCanvasOrientation && !inChangeCanvasOrientation && detectCanvasOrientationLeft <= 0) {
        CheckCanvasOrientation();
    } else if (showDebugLog) {
        PromotDebug::Log(" target : " + StateLine(), this);
    }
    // The countdown uses unscaled time, so a changed time scale does not affect it, and it stops
    // once below zero. With a delay of 1 and frames of 0.4 seconds it goes 0.6, 0.2, -0.2, and the
    // fourth Update makes the first check.
    if (detectCanvasOrientationLeft >= 0) {
        detectCanvasOrientationLeft -= engine::Time::unscaledDeltaTime();
    }
    // Applied again every frame, so an object switched by other code returns to its state. During
    // a turn this is left to Turn.
    if (!inChangeCanvasOrientation && (!portraitStateItems.empty() || !landscapeStateItems.empty())) {
        SetScreenStateItems();
    }
}

std::string PromotCanvasOrientation::StateLine() {
    const std::string canvas = rootCanvasScaler() ? engine::EnumToString(canvasOrientation()) : " null Canvas";
    return engine::EnumToString(screenOrientation()) + ", Canvas : " + canvas +
           ", Device : " + engine::EnumToString(deviceOrientation()) + ", Delay Left" +
           std::to_string(detectCanvasOrientationLeft) + ", inchangeing " +
           (inChangeCanvasOrientation ? "True" : "False");
}

void PromotCanvasOrientation::CheckCanvasOrientation() {
    engine::CanvasScaler* scaler = rootCanvasScaler();
    if (scaler == nullptr) {
        return;
    }
    const engine::Vector2 reference = scaler->referenceResolution();
    // A square layout fits either orientation; turning it would change nothing and start again.
    const bool square = reference.x == reference.y;
    // With a 1920 by 1080 reference on a portrait screen the two differ and a turn starts. It
    // leaves 1080 by 1920, so the next check finds them equal.
    if (!square && screenOrientation() != canvasOrientation()) {
        SetCanvasToOrientation(screenOrientation());
        return;
    }
    if (showDebugLog) {
        PromotDebug::Log("CheckCanvasOrientation target : " + StateLine() +
                             ", Time: " + std::to_string(engine::Time::realtimeSinceStartup()) + " ",
                         this);
    }
}

void PromotCanvasOrientation::SetCanvasToOrientation(ScreenOrientation orientation) {
    if (showDebugLog) {
        PromotDebug::Log("SetCanvasToOrientation : " + engine::EnumToString(orientation), this);
    }
    StartCoroutine(Turn(orientation));
}

engine::Coroutine PromotCanvasOrientation::Turn(ScreenOrientation orientation) {
    // Set ahead of the first wait, so that Update cannot start a second turn in the frames this
    // one needs.
    inChangeCanvasOrientation = true;
    orientation = ScreenOrientationConfig::ClampScreenOrientationType(orientation);
    // Reads the stored reference without searching; CheckCanvasOrientation has already resolved it
    // on its way here. Without a scaler the objects and the event are still handled.
    if (_rootCanvasScaler) {
        const engine::Vector2 reference = _rootCanvasScaler->referenceResolution();
        // Sorting the sides makes the result independent of the present layout: 1920 by 1080
        // turned to Portrait gives 1080 by 1920, and asking for Portrait again changes nothing.
        const float small = std::min(reference.x, reference.y);
        const float large = std::max(reference.x, reference.y);
        _rootCanvasScaler->setReferenceResolution(
            orientation == ScreenOrientation::Portrait ? engine::Vector2(small, large) : engine::Vector2(large, small));
    }
    SetScreenStateItems(orientation);
    // Listeners run after the new resolution and objects are in place. The flag is held for one
    // more end of frame, which keeps Update from checking in between.
    co_await engine::EndOfFrame{};
    TriggerOrientationChangeEvent();
    co_await engine::EndOfFrame{};
    inChangeCanvasOrientation = false;
    if (showDebugLog) {
        PromotDebug::Log(" End SetCanvasOrientation : " + engine::EnumToString(orientation), this);
    }
}

void PromotCanvasOrientation::SetScreenStateItems() {
    // Without a canvas the objects follow the screen instead.
    SetScreenStateItems(rootCanvasScaler() ? canvasOrientation() : screenOrientation());
}

void PromotCanvasOrientation::SetScreenStateItems(ScreenOrientation orientation) {
    // Only these two exact values show anything; another value, such as LandscapeRight, hides both
    // lists. Callers therefore pass a clamped orientation.
    ShowItems(portraitStateItems, orientation == ScreenOrientation::Portrait);
    ShowItems(landscapeStateItems, orientation == ScreenOrientation::LandscapeLeft);
}

void PromotCanvasOrientation::SetDeviceToScreenOrientation(const ScreenOrientationConfig& config) {
    // The device is touched only when the component opts in, sits under a canvas and has a known
    // orientation configured.
    if (!setDeviceOrientation || rootCanvasScaler() == nullptr || config.orientation == ScreenOrientation::Unknown) {
        return;
    }
    // Families are compared, not exact orientations, so a screen already in the right family is
    // not forced to turn.
    if (ScreenOrientationConfig::ClampScreenOrientationType(config.orientation) != screenOrientation()) {
        engine::Screen::setOrientation(config.orientation);
    }
    engine::Screen::setAutorotateToPortrait(config.autorotateToPortrait);
    engine::Screen::setAutorotateToPortraitUpsideDown(config.autorotateToPortraitUpsideDown);
    engine::Screen::setAutorotateToLandscapeRight(config.autorotateToLandscapeRight);
    engine::Screen::setAutorotateToLandscapeLeft(config.autorotateToLandscapeLeft);
    const ScreenOrientation current = screenOrientation();
    // The rest is for autorotation while the screen stands in an orientation the configuration
    // does not allow.
    if (config.orientation != ScreenOrientation::AutoRotation || config.IsAvailableOrientation(current)) {
        return;
    }
    // The screen is moved to the other family. From landscape it goes to Portrait, or to
    // PortraitUpsideDown when that is allowed and the device is held that way.
    const engine::DeviceOrientation held = engine::Screen::deviceOrientation();
    if (current == ScreenOrientation::LandscapeLeft) {
        engine::Screen::setOrientation(config.autorotateToPortraitUpsideDown &&
                                               held == engine::DeviceOrientation::PortraitUpsideDown
                                           ? ScreenOrientation::PortraitUpsideDown
                                           : ScreenOrientation::Portrait);
    } else {
        engine::Screen::setOrientation(config.autorotateToLandscapeRight &&
                                               held == engine::DeviceOrientation::LandscapeRight
                                           ? ScreenOrientation::LandscapeRight
                                           : ScreenOrientation::LandscapeLeft);
    }
    // Autorotation comes last: the fixed orientation above first brings the screen out of the one
    // not allowed, then the switches set earlier govern further turning.
    engine::Screen::setOrientation(ScreenOrientation::AutoRotation);
}

} // namespace parkgame
