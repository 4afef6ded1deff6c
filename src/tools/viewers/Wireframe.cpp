/*
 * Draws a toggle on every GUI pass and, when its state changes, passes the new state to the
 * object's own renderer and those below it.
 */
#include "src/tools/viewers/Wireframe.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/MeshRenderer.h"

namespace parkgame {

void Wireframe::Start() {
    if (engine::SystemInfo::graphicsShaderLevel() < 40) {
        gameObject()->SetActive(false);
    }
}

void Wireframe::OnGUI() {
    auto* own = GetComponent<engine::MeshRenderer>();
    // The renderer itself holds the state, so nothing else has to be kept in step.
    const bool shown = own != nullptr && own->enabled();
    // On a 1080-pixel screen this spans 1054 to 1070, a margin of 10.
    const engine::Rect place(10, static_cast<float>(engine::Screen::height()) - 26, 180, 16);
    const bool wanted = engine::Gui::Toggle(place, shown, "Wireframe");
    if (wanted == shown) {
        return;
    }
    if (own != nullptr) {
        own->setEnabled(wanted);
    }
    for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        renderer->setEnabled(wanted);
    }
}

} // namespace parkgame
