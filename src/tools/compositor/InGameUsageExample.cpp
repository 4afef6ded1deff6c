/*
 * Lets a click on the model choose a region and then retints that region's layers. OnGUI draws the
 * window and turns mouse events into the NeedSelect count. Update consumes a finished click and
 * has SelectUnderPointer cast a ray, read the layout map's pixel at the hit and turn its colour
 * into layer indices. Those indices decide what the window shows on the next GUI pass. The two
 * control methods write a layer's Mul and re-render its map only when the value changed. An index
 * of -1 means that nothing is selected in that map.
 */
#include "src/tools/compositor/InGameUsageExample.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvent.h"
#include "engine/gui/GuiLayout.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace parkgame {

namespace {

using engine::GuiLayout;
using engine::GuiLayoutOption;

// An unset map stays null, so the later null checks still hold after Start.
std::shared_ptr<CompositeMap> OwnCopy(const std::shared_ptr<CompositeMap>& map) {
    return map ? std::make_shared<CompositeMap>(*map) : nullptr;
}

// The first layer whose mask is `mask`, or -1.
int LayerWithMask(const CompositeMap* map, const std::shared_ptr<engine::Texture2D>& mask) {
    if (map == nullptr) {
        return -1;
    }
    for (std::size_t index = 0; index < map->Layers.size(); ++index) {
        if (map->Layers[index].Mask == mask) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// The Selected fields are public and registered, so an index is checked against the current layer
// count before it is used.
bool ValidLayer(const CompositeMap* map, int index) {
    return map != nullptr && index >= 0 && index < static_cast<int>(map->Layers.size());
}

} // namespace

void InGameUsageExample::Describe(engine::TypeBuilder<InGameUsageExample>& t) {
    t.field("Logo", &InGameUsageExample::Logo)
        .field("DiffuseCompositeMap", &InGameUsageExample::DiffuseCompositeMap)
        .field("ReflectionCompositeMap", &InGameUsageExample::ReflectionCompositeMap)
        .field("Layout", &InGameUsageExample::Layout)
        .field("SelectedLayoutLayer", &InGameUsageExample::SelectedLayoutLayer)
        .field("SelectedDiffuseLayer", &InGameUsageExample::SelectedDiffuseLayer)
        .field("SelectedReflectionLayer", &InGameUsageExample::SelectedReflectionLayer)
        .field("NeedSelect", &InGameUsageExample::NeedSelect)
        .field("EditorRect", &InGameUsageExample::EditorRect);
}

void InGameUsageExample::Start() {
    // This must come before any edit, because the controls write into the layers and render
    // through these pointers.
    DiffuseCompositeMap = OwnCopy(DiffuseCompositeMap);
    ReflectionCompositeMap = OwnCopy(ReflectionCompositeMap);
    SelectedLayoutLayer = -1;
    SelectedDiffuseLayer = -1;
}

void InGameUsageExample::OnGUI() {
    // The returned rectangle is stored because the window may have been dragged; the next pass
    // draws it there and the pointer test below uses it.
    EditorRect = engine::Gui::Window(
        0, EditorRect, [this](int id) { OnEditorWindowGUI(id); }, "Editor");
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    if (Logo) {
        // Leaves 10 pixels free on the right (138 - 128) and 30 below (158 - 128).
        engine::Gui::DrawTexture(engine::Rect(width - 138, height - 158, 128, 128), Logo);
    }
    // Previews the selected region's mask in the top right corner, 4 pixels from both edges.
    if (Layout && ValidLayer(Layout.get(), SelectedLayoutLayer) && Layout->Layers[SelectedLayoutLayer].Mask) {
        engine::Gui::DrawTexture(engine::Rect(width - 184, 4, 180, 180), Layout->Layers[SelectedLayoutLayer].Mask);
    }
    // The pointer counts from the bottom-left corner and the window from the top-left, as the demo
    // always compared them.
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // Events over the window are left to its controls, so moving a slider does not count towards a
    // click on the model.
    if (EditorRect.Contains({pointer.x, pointer.y})) {
        return;
    }
    const engine::GuiEvent& event = engine::GuiEvent::current();
    if (event.type == engine::GuiEventType::MouseDown) {
        // Press, drag, release runs 1, 0, 1 and never reaches 2, so rotating the model keeps the
        // selection. Movement of length 1 or less is ignored, so a slightly shaky click still
        // counts.
        NeedSelect = 1;
    } else if (event.type == engine::GuiEventType::MouseDrag && glm::length(event.delta) > 1) {
        NeedSelect = 0;
    } else if (event.type == engine::GuiEventType::MouseUp) {
        ++NeedSelect;
    }
}

void InGameUsageExample::Update() {
    if (NeedSelect != 2) {
        return;
    }
    // The old selection goes before the new pick, so a click that hits no region leaves all three
    // at -1 and brings the hints back. Clearing NeedSelect makes each click pick once.
    SelectedLayoutLayer = SelectedDiffuseLayer = SelectedReflectionLayer = -1;
    NeedSelect = 0;
    SelectUnderPointer();
}

// Each early return leaves the selection as Update cleared it. ReflectionCompositeMap is not
// required here: without it only the reflection index stays -1.
void InGameUsageExample::SelectUnderPointer() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !Layout || !Layout->OutputTexture || !DiffuseCompositeMap) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) {
        return;
    }
    auto* renderer = hit.transform()->GetComponent<engine::MeshRenderer>();
    const auto material = renderer ? renderer->sharedMaterial() : nullptr;
    // Only a surface that shows the diffuse map's own output texture counts, since its texture
    // coordinates are then taken to address the layout map as well.
    if (material == nullptr || material->mainTexture() != DiffuseCompositeMap->OutputTexture) {
        return;
    }
    const engine::Texture2D& layout = *Layout->OutputTexture;
    // Scales the 0 to 1 coordinate to a pixel. The clamp matters at the far edge: with a width of
    // 256, a coordinate of 1.0 gives 256, one past the last column, and becomes 255.
    const int x =
        std::clamp(static_cast<int>(hit.textureCoord.x * static_cast<float>(layout.width())), 0, layout.width() - 1);
    const int y =
        std::clamp(static_cast<int>(hit.textureCoord.y * static_cast<float>(layout.height())), 0, layout.height() - 1);
    const engine::Color picked = layout.GetPixel(x, y);
    // In the layout map, Mul serves as the region's identifying colour. If two layers share a
    // colour, the first one wins.
    const auto region = std::find_if(Layout->Layers.begin(), Layout->Layers.end(),
                                     [&](const CompositeMapLayer& layer) { return layer.Mul == picked; });
    if (region == Layout->Layers.end()) {
        return;
    }
    SelectedLayoutLayer = static_cast<int>(region - Layout->Layers.begin());
    // The mask links the maps, as the same region may sit at a different index in each. A map with
    // no layer for it yields -1, and its controls stay hidden.
    SelectedDiffuseLayer = LayerWithMask(DiffuseCompositeMap.get(), region->Mask);
    SelectedReflectionLayer = LayerWithMask(ReflectionCompositeMap.get(), region->Mask);
}

void InGameUsageExample::OnEditorWindowGUI(int windowId) {
    (void)windowId;
    // Keeps 8 pixels free at each side and 20 at the top; a 180 by 180 window leaves an area of
    // 164 by 160.
    GuiLayout::BeginArea(engine::Rect(8, 20, EditorRect.width - 16, EditorRect.height - 20));
    if (SelectedLayoutLayer == -1) {
        GuiLayout::Label("Click on model to select texture region");
        GuiLayout::Label("Drag - rotate");
        GuiLayout::Label("Scroll - zoom");
    }
    if (ValidLayer(DiffuseCompositeMap.get(), SelectedDiffuseLayer)) {
        DiffuseControls();
    }
    if (ValidLayer(ReflectionCompositeMap.get(), SelectedReflectionLayer)) {
        ReflectionControls();
    }
    GuiLayout::EndArea();
    engine::Gui::DragWindow();
}

// Needs a valid SelectedDiffuseLayer, which the caller checks. The buttons shift all three
// channels together, while each slider sets one.
void InGameUsageExample::DiffuseControls() {
    CompositeMapLayer& layer = DiffuseCompositeMap->Layers[SelectedDiffuseLayer];
    float red = layer.Mul.r;
    float green = layer.Mul.g;
    float blue = layer.Mul.b;
    GuiLayout::Label("Diffuse");
    GuiLayout::BeginHorizontal();
    if (GuiLayout::RepeatButton("-", {GuiLayoutOption::Height(42)})) {
        // Each channel stops at 0 on its own, so (0.5, 0.005, 0.2) becomes (0.49, 0, 0.19) and the
        // proportions change at the limit.
        red = std::max(red - 0.01f, 0.0f);
        green = std::max(green - 0.01f, 0.0f);
        blue = std::max(blue - 0.01f, 0.0f);
    }
    GuiLayout::BeginVertical();
    // The sliders start from the values already lowered by the minus button, so both inputs end up
    // in the same result.
    red = GuiLayout::HorizontalSlider(red, 0, 1, {GuiLayoutOption::Height(12)});
    green = GuiLayout::HorizontalSlider(green, 0, 1, {GuiLayoutOption::Height(12)});
    blue = GuiLayout::HorizontalSlider(blue, 0, 1, {GuiLayoutOption::Height(12)});
    GuiLayout::EndVertical();
    if (GuiLayout::RepeatButton("+", {GuiLayoutOption::Height(42)})) {
        red = std::min(red + 0.01f, 1.0f);
        green = std::min(green + 0.01f, 1.0f);
        blue = std::min(blue + 0.01f, 1.0f);
    }
    GuiLayout::EndHorizontal();
    // Alpha is carried over unchanged, as no control here edits it.
    const engine::Color tinted(red, green, blue, layer.Mul.a);
    // Skips the render on passes where nothing moved, since this code runs on every pass while a
    // layer is selected.
    if (!(tinted == layer.Mul)) {
        layer.Mul = tinted;
        DiffuseCompositeMap->Render();
    }
}

// Metallic is read from red and written to all three colour channels, and smoothness lives in
// alpha: sliders at 0.4 and 0.7 store (0.4, 0.4, 0.4, 0.7). Needs a valid SelectedReflectionLayer,
// which the caller checks.
void InGameUsageExample::ReflectionControls() {
    CompositeMapLayer& layer = ReflectionCompositeMap->Layers[SelectedReflectionLayer];
    GuiLayout::Label("Metallic");
    const float metallic = GuiLayout::HorizontalSlider(layer.Mul.r, 0, 1, {GuiLayoutOption::Height(12)});
    GuiLayout::Label("Smoothness");
    const float smoothness = GuiLayout::HorizontalSlider(layer.Mul.a, 0, 1, {GuiLayoutOption::Height(12)});
    const engine::Color changed(metallic, metallic, metallic, smoothness);
    if (!(changed == layer.Mul)) {
        layer.Mul = changed;
        ReflectionCompositeMap->Render();
    }
}

} // namespace parkgame
