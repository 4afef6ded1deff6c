#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "src/tools/compositor/CompositeMap.h"

namespace parkgame {

// The compositor demo: a click on the model picks the region under the pointer by the colour of the
// layout map, and a small window tints that region's layers of the diffuse and reflection maps.
class InGameUsageExample : public engine::Behaviour {
    ENGINE_COMPONENT(InGameUsageExample, engine::Behaviour)
public:
    std::shared_ptr<engine::Texture2D> Logo;
    std::shared_ptr<CompositeMap> DiffuseCompositeMap;
    std::shared_ptr<CompositeMap> ReflectionCompositeMap;
    std::shared_ptr<CompositeMap> Layout;
    std::int32_t SelectedLayoutLayer = -1;
    std::int32_t SelectedDiffuseLayer = -1;
    std::int32_t SelectedReflectionLayer = -1;
    // Mouse-down sets 1, mouse-up adds 1, a drag resets to 0: 2 is a click.
    std::int32_t NeedSelect = 0;
    engine::Rect EditorRect{5, 5, 180, 180};

    static void Describe(engine::TypeBuilder<InGameUsageExample>& t);

    // Works on copies of the two edited maps, so the stored assets stay as they are.
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnEditorWindowGUI(int windowId);

private:
    void SelectUnderPointer();
    void DiffuseControls();
    void ReflectionControls();
};

} // namespace parkgame
