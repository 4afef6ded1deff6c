/*
 * Gathers the marks of the selected objects into a record that is rebuilt at the end of each
 * frame. Drawers call the draw methods, which append to that shared record in the current colour.
 */
#include "src/tools/editor/Gizmos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "src/tools/editor/EditorSelection.h"

namespace parkgame {

namespace {

struct State {
    engine::Color color = engine::Color::white();
    std::vector<Gizmos::Drawing> record;
};

State& Current() {
    static State state;
    return state;
}

const engine::SystemRegistration drawAtEndOfFrame(engine::Stage::EndOfFrame, 0, [] { Gizmos::DrawSelected(); });
// Drops the marks and returns the colour to white.
const engine::SystemRegistration clearOnReset(engine::Stage::Reset, 0, [] { Current() = State{}; });

} // namespace

engine::Color Gizmos::color() {
    return Current().color;
}

void Gizmos::setColor(engine::Color color) {
    Current().color = color;
}

void Gizmos::DrawSphere(engine::Vector3 center, float radius) {
    // The colour is stored with the mark, so a later setColor affects only marks drawn after it.
    Current().record.push_back({Shape::Sphere, center, radius, Current().color});
}

void Gizmos::DrawWireSphere(engine::Vector3 center, float radius) {
    Current().record.push_back({Shape::WireSphere, center, radius, Current().color});
}

const std::vector<Gizmos::Drawing>& Gizmos::record() {
    return Current().record;
}

void Gizmos::DrawSelected() {
    Current().record.clear();
    for (engine::GameObject* object : EditorSelection::objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (auto* drawer = dynamic_cast<GizmoDrawer*>(component.get())) {
                // Every drawer starts from white; otherwise a colour set by one would carry over
                // to the next.
                Current().color = engine::Color::white();
                drawer->OnDrawGizmosSelected();
            }
        }
    }
}

} // namespace parkgame
