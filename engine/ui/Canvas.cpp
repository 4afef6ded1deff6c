/*
 * Keeps a shared list of the enabled canvases and lays the screen-space roots among them over the
 * screen. OnEnable and OnDisable maintain the list; FitCanvasesToScreen walks it at two stages of
 * the frame and on ForceUpdateCanvases, handing each root to its scaler if that is enabled and to
 * FitToScreen otherwise. The setters refit at once, so a new mode or factor shows without waiting
 * for the next walk.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Each root canvas follows the screen: through its scaler when it has one. Every canvas fits on its
// own, so the list of enabled ones is walked as it stands, by position, without a sorted copy each frame.
void FitCanvasesToScreen() {
    std::vector<Ref<Canvas>>& enabled = Enabled();
    // The size is read again on each turn and the entry is fetched by index, so a canvas enabled
    // during the walk, which may reallocate the list, does not break it.
    for (std::size_t index = 0; index < enabled.size(); ++index) {
        Canvas* canvas = enabled[index].get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isScreenSpaceRoot()) {
            continue;
        }
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        if (scaler != nullptr && scaler->isActiveAndEnabled()) {
            scaler->Handle();
        } else {
            canvas->FitToScreen();
        }
    }
}

// After the input of the frame, so that pointer events see the screen as it is; and again before
// the layout pass, for changes made during the frame.
const SystemRegistration fitAtFrameStart(Stage::FrameStart, 20, &FitCanvasesToScreen);
const SystemRegistration fitBeforeLayout(Stage::SceneLoads, 90, &FitCanvasesToScreen);
// The list is static, so without this its entries would outlive a reset.
const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { Enabled().clear(); });

} // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.property("renderMode", &Canvas::renderMode, &Canvas::setRenderMode)
        .property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("planeDistance", &Canvas::planeDistance)
        .field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .field("pixelPerfect", &Canvas::pixelPerfect);
}

void Canvas::OnAttached() {
    RectTransform::Require(*gameObject());
}

void Canvas::OnEnable() {
    NoteHierarchyChange();
    // Entries stand in the order of enabling: a canvas switched off and on again moves to the end.
    Enabled().emplace_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    NoteHierarchyChange();
    // Entries whose canvas no longer exists are swept out on the same pass.
    std::erase_if(Enabled(), [this](const Ref<Canvas>& each) { return !each || each.get() == this; });
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> active;
    for (const Ref<Canvas>& canvas : Enabled()) {
        if (canvas && canvas->isActiveAndEnabled()) {
            active.push_back(canvas.get());
        }
    }
    // The list is in enabling order, so it is sorted by instance ID to give the same result
    // however canvases were toggled.
    std::sort(active.begin(), active.end(), [](const Canvas* a, const Canvas* b) {
        return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
    });
    return active;
}

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    FitToScreen();
}

void Canvas::setScaleFactor(float factor) {
    // Written as a negated test so that NaN is refused too; `factor <= 0` would let it through.
    // FitToScreen divides by this value.
    if (!(factor > 0) || std::isinf(factor)) {
        Debug::LogError(name() + ": a canvas scale factor must be a positive number, got " + std::to_string(factor),
                        gameObject());
        return;
    }
    scaleFactor_ = factor;
    FitToScreen();
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(transform());
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The climb goes on past the first canvas found, so the topmost enabled one wins. Disabled
    // canvases are passed over, and with none above the result is this canvas itself, never null.
    for (Transform* at = transform()->parent(); at != nullptr; at = at->parent()) {
        auto* found = at->gameObject()->GetComponent<Canvas>();
        if (found != nullptr && found->isActiveAndEnabled()) {
            root = found;
        }
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

bool Canvas::isScreenSpaceRoot() const {
    return renderMode_ != RenderMode::WorldSpace && isRootCanvas();
}

// On a 1920 by 1080 screen with a factor of 2, the rectangle becomes 960 by 540, the scale 2 and
// the position (960, 540).
void Canvas::FitToScreen() {
    RectTransform* rect = rectTransform();
    if (rect == nullptr || !isActiveAndEnabled() || !isScreenSpaceRoot()) {
        return;
    }
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Only what differs is set, so that a canvas that already fits reports no change.
    if (rect->localRotation() != Quaternion(1, 0, 0, 0)) {
        rect->setLocalRotation(Quaternion(1, 0, 0, 0));
    }
    if (rect->localScale() != Vector3(scaleFactor_)) {
        rect->setLocalScale(Vector3(scaleFactor_));
    }
    // With the pivot in the middle, the position set at the end is the rectangle's centre.
    rect->setPivot({0.5f, 0.5f});
    Vector2 size = screen / scaleFactor_;
    if (rect->anchorMin() != Vector2(0) || rect->anchorMax() != Vector2(0) || rect->sizeDelta() != size) {
        rect->SetPlacement({0, 0}, {0, 0}, rect->anchoredPosition(), size);
    }
    Vector3 centre{screen.x / 2, screen.y / 2, 0};
    if (rect->position() != centre) {
        rect->setPosition(centre);
    }
}

void Canvas::ForceUpdateCanvases() {
    // Fitting comes first, so that the layouts are computed from canvas rectangles that already
    // match the screen.
    FitCanvasesToScreen();
    LayoutRebuilder::RebuildDirtyLayouts();
}

} // namespace engine
