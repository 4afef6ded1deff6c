/*
 * Awake sets its object to world height 0, puts a copy of `replaceObj` there under the same parent
 * and destroys the original.
 */
#include "src/tools/transform/Replace.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace parkgame {

void Replace::Awake() {
    engine::Debug::Log("xdcfds");
    if (!replaceObj) {
        engine::Debug::LogError(gameObject()->name() + ": nothing to replace it with", gameObject());
        return;
    }
    engine::Transform& self = *transform();
    engine::Vector3 grounded = self.position();
    grounded.y = 0;
    // Must come before Instantiate, which reads the position back from the transform.
    self.setPosition(grounded);
    engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(replaceObj, self.position(), self.rotation());
    if (copy) {
        copy->transform()->SetParent(self.parent(), true);
    }
    engine::Object::Destroy(gameObject());
}

} // namespace parkgame
