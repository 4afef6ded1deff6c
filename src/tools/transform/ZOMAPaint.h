/*
 * Holds its settings as plain data with starting values, and its one method registers them by name
 * with the engine's type builder. It has no per-frame or drawing code of its own, so whatever
 * reads the fields decides when they take effect.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace parkgame {

// The settings of the scene editor's painting tool, which places copies of an object on a layer.
class ZOMAPaint : public engine::Behaviour {
    ENGINE_COMPONENT(ZOMAPaint, engine::Behaviour)
public:
    bool paintting = false;
    bool issnap = false;
    // The x and z steps are separate and start at 1; there's no step for y.
    float xsnap = 1;
    float zsnap = 1;
    engine::Vector3 offset{0, 0, 0};
    // An engine reference that starts out unset, like the others below, so test it before use.
    engine::Ref<engine::GameObject> paint;
    std::int32_t paintlay = 0;
    engine::Ref<engine::AudioSource> addSound;
    engine::Ref<engine::AudioSource> changeSound;
    engine::Ref<engine::GameObject> paintview;
    // Starts at zero on all axes, not at one, so it's no neutral scale until it's set.
    engine::Vector3 resetScale{0, 0, 0};
    engine::Quaternion resetRotation{1, 0, 0, 0};
    engine::Ref<engine::GameObject> group;
    std::vector<engine::Ref<engine::GameObject>> groupitems;

    // Each name is a string of its own beside the member pointer, so renaming a member leaves its
    // registered name unchanged.
    static void Describe(engine::TypeBuilder<ZOMAPaint>& t) {
        t.field("paintting", &ZOMAPaint::paintting)
            .field("issnap", &ZOMAPaint::issnap)
            .field("xsnap", &ZOMAPaint::xsnap)
            .field("zsnap", &ZOMAPaint::zsnap)
            .field("offset", &ZOMAPaint::offset)
            .field("paint", &ZOMAPaint::paint)
            .field("paintlay", &ZOMAPaint::paintlay)
            .field("addSound", &ZOMAPaint::addSound)
            .field("changeSound", &ZOMAPaint::changeSound)
            .field("paintview", &ZOMAPaint::paintview)
            .field("resetScale", &ZOMAPaint::resetScale)
            .field("resetRotation", &ZOMAPaint::resetRotation)
            .field("group", &ZOMAPaint::group)
            .field("groupitems", &ZOMAPaint::groupitems);
    }
};

} // namespace parkgame
