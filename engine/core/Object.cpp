/*
 * Ties an object's lifetime to its handle slot and passes destruction and scene moves on to World.
 * The constructor takes an id and a slot; the static functions ignore null and already destroyed
 * objects.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

Object::Object() : instanceId_(World::Get().NextInstanceId()), handleIndex_(HandleTable::Acquire(this)) {}

Object::~Object() {
    // Releasing a slot twice would list it as free twice, and two later objects would share it.
    if (!destroyed_) {
        HandleTable::Release(handleIndex_);
    }
}

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr || object->destroyed_) {
        return;
    }
    // A negative delay counts as zero.
    World::Get().QueueDestroy(*object, Time::timeAsDouble() + std::max(0.0f, delay));
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->destroyed_) {
        return;
    }
    World::Get().DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr || object->destroyed_) {
        return;
    }
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (gameObject == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            gameObject = component->gameObject();
        }
    }
    if (gameObject == nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for game objects and components");
        return;
    }
    // Moves the topmost ancestor, so the whole hierarchy stays together.
    World::Get().MoveToScene(*gameObject->transform()->root()->gameObject(), World::kKeptScene);
}

} // namespace engine
