/*
 * Implements creation, activation, component changes, messaging and lookup for game objects,
 * leaving lifecycle work to the single World. An object's own flag and its parent's state together
 * decide activeInHierarchy_, which gates message delivery and default searches. Messages resolve
 * an operation name to an id, then pass through Deliver, which runs each matching component's
 * operation under the world's guard. Searches walk the world's object list, while broadcasts and
 * child lookups walk the transform tree. The transform sits in component slot 0 and is also cached
 * in transform_, so the two must change together.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

Ref<GameObject> GameObject::Create(std::string name) {
    return World::Get().NewGameObject(std::move(name));
}

// Out-of-range values are logged and dropped, so the previous layer stays: 31 is accepted, while
// 32 and -1 change nothing.
void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be between 0 and 31, got " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}

// Setting the flag it already has is a no-op. Turning on an object below an inactive parent only
// records activeSelf_; activeInHierarchy_ stays false until the parent's state changes.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    World& world = World::Get();
    // During building, an object that is not yet active only records the wish here, so no
    // activation starts from this call.
    if (world.building() && !activeInHierarchy_) {
        return;
    }
    GameObject* parent = parentObject();
    bool parentActive = parent == nullptr || parent->activeInHierarchy_;
    if (active && parentActive) {
        world.ActivateHierarchy(*this);
    } else if (!active) {
        world.DeactivateHierarchy(*this);
    }
}

// Brings the effective state in line with a parent's state passed in by the caller. Acting only on
// a difference keeps an object that is already in the right state from being activated or
// deactivated twice.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    World& world = World::Get();
    bool shouldBeActive = parentActive && activeSelf_;
    if (shouldBeActive && !activeInHierarchy_) {
        world.ActivateHierarchy(*this);
    } else if (!shouldBeActive && activeInHierarchy_) {
        world.DeactivateHierarchy(*this);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.creatable()) {
        Debug::LogError("Can't add a component of type " + type.fullName() + ": it can't be created");
        return nullptr;
    }
    if (type.IsA(Transform::StaticType())) {
        // The comparison is by exact type, not by IsA, so asking for the type already in place
        // returns the existing transform, while asking for a base or derived transform kind
        // replaces it.
        if (&transform_->GetType() == &type) {
            return transform_;
        }
        auto replacement = type.Create();
        auto* newTransform = static_cast<Transform*>(replacement.get());
        transform_->CopyLocalStateTo(*newTransform);
        newTransform->gameObject_ = this;
        newTransform->parent_ = transform_->parent_;
        newTransform->children_ = transform_->children_;
        // Overwriting the parent's entry in place keeps the sibling order. With children A, B, C,
        // replacing B's transform leaves the new one second.
        if (Transform* parent = transform_->parent_) {
            for (Transform*& sibling : parent->children_) {
                if (sibling == transform_) {
                    sibling = newTransform;
                }
            }
        }
        // Children hold a pointer back to their parent transform, so each must be redirected
        // before the old one goes away.
        for (Transform* child : newTransform->children_) {
            child->parent_ = newTransform;
        }
        // Holding the old transform in a local keeps it alive through DestroyNow, until this
        // branch ends. Slot 0 and transform_ already name the replacement by then, so the object
        // is never left without a transform.
        std::unique_ptr<Component> old = std::move(components_[0]);
        old->destroyQueued_ = true;
        components_[0] = std::move(replacement);
        transform_ = newTransform;
        old->gameObject_ = this;
        World::Get().DestroyNow(*old);
        World& world = World::Get();
        // An inactive object, or one still being built, gets no Awake here. The awoken_ flag is
        // set before the call, so it already reads true while Awake runs.
        if (!world.building() && activeInHierarchy_) {
            newTransform->awoken_ = true;
            newTransform->Awake();
            world.EnableComponent(*newTransform);
        }
        return newTransform;
    }
    return World::Get().AttachComponent(*this, type.Create());
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr) {
        Debug::LogError("Can't add a component of unknown type " + std::string(typeName));
        return nullptr;
    }
    return AddComponent(*type);
}

// Returns the first match in component order, and a base type's name matches too. Slot 0 is the
// transform, so it is tested first.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->GetType().IsA(typeName)) {
            return component.get();
        }
    }
    return nullptr;
}

std::vector<Component*> GameObject::GetComponents(std::string_view typeName) const {
    std::vector<Component*> found;
    for (const auto& component : components_) {
        if (component->GetType().IsA(typeName)) {
            found.push_back(component.get());
        }
    }
    return found;
}

int GameObject::Deliver(int operationId, const Value& argument) const {
    int receivers = 0;
    // By index and through a handle: an operation may add or destroy components, or the object itself.
    Ref<GameObject> self(const_cast<GameObject*>(this));
    // The size is read again on each pass, so components appended by an operation also get the
    // message. The handle is tested first, which ends the loop before components_ is touched if an
    // operation destroyed this object.
    for (std::size_t i = 0; self && i < components_.size(); ++i) {
        Component* component = components_[i].get();
        const OperationInfo* operation = component->GetType().FindOperation(operationId);
        if (operation == nullptr) {
            continue;
        }
        ++receivers;
        World::Get().CallGuarded(component, [&] { operation->invoke(*component, argument); });
    }
    return receivers;
}

namespace {
void ReportNoReceiver(std::string_view operation, const GameObject& object) {
    Debug::LogError("SendMessage " + std::string(operation) + " has no receiver!", &object);
}
} // namespace

void GameObject::SendMessage(std::string_view operation, const Value& argument, SendMessageOptions options) const {
    int receivers = 0;
    int id = TypeRegistry::OperationId(operation);
    // A negative id means the name is not a known operation. That case and an inactive object both
    // leave receivers at 0, so both are reported under RequireReceiver.
    if (activeInHierarchy_ && id >= 0) {
        receivers = Deliver(id, argument);
    }
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(operation, *this);
    }
}

void GameObject::SendMessageUpwards(std::string_view operation, const Value& argument,
                                    SendMessageOptions options) const {
    int receivers = 0;
    int id = TypeRegistry::OperationId(operation);
    // An inactive object is skipped but does not end the climb, so an active parent above it still
    // receives the message. The error is raised only if the whole chain took nothing.
    for (const GameObject* object = this; object != nullptr && id >= 0; object = object->parentObject()) {
        if (object->activeInHierarchy_) {
            receivers += object->Deliver(id, argument);
        }
    }
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(operation, *this);
    }
}

void GameObject::BroadcastMessage(std::string_view operation, const Value& argument, SendMessageOptions options) const {
    int receivers = 0;
    int id = TypeRegistry::OperationId(operation);
    if (id >= 0) {
        std::vector<Ref<GameObject>> targets;
        // Targets are gathered as handles before anything is delivered, since an operation may
        // reparent, destroy or deactivate objects during the broadcast. Each is checked again just
        // before its turn, and objects added below this one meanwhile are not included.
        VisitHierarchy(false, [&targets](const GameObject& object) {
            targets.emplace_back(const_cast<GameObject*>(&object));
            return true;
        });
        for (const Ref<GameObject>& target : targets) {
            if (target && target->activeInHierarchy_) {
                receivers += target->Deliver(id, argument);
            }
        }
    }
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(operation, *this);
    }
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // The walk is held in a std::function so that the lambda can call itself by name.
    std::function<bool(const GameObject&)> walk = [&](const GameObject& object) {
        if (!includeInactive && !object.activeInHierarchy_) {
            // Returning true prunes only this branch and lets siblings continue, whereas false
            // from visit unwinds the entire walk.
            return true;
        }
        if (!visit(object)) {
            return false;
        }
        for (Transform* child : object.transform_->children()) {
            if (!walk(*child->gameObject())) {
                return false;
            }
        }
        return true;
    };
    walk(*this);
}

namespace {

// Matches from the end of the path towards the front. For "Canvas/Panel", the object must be named
// Panel and its parent Canvas, but Canvas may itself have a parent. With "/Canvas/Panel", the text
// left after Canvas is empty, so Canvas must also be a root.
bool MatchesPath(const GameObject& object, std::string_view path) {
    // The last name is the object's own; each earlier one names the next parent up.
    const Transform* transform = object.transform();
    while (!path.empty()) {
        std::size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (transform == nullptr || transform->name() != last) {
            return false;
        }
        transform = transform->parent();
        if (slash == std::string_view::npos) {
            return true;
        }
        path = path.substr(0, slash);
        if (path.empty()) {
            return transform == nullptr;
        }
    }
    return true;
}

} // namespace

// A slash anywhere in the name selects path matching; otherwise the whole name must be equal. With
// several matches, the first in world order wins.
Ref<GameObject> GameObject::Find(std::string_view name) {
    bool isPath = name.find('/') != std::string_view::npos;
    for (GameObject* object : Objects::AllGameObjects(false)) {
        if (isPath ? MatchesPath(*object, name) : object->name() == name) {
            return object;
        }
    }
    return nullptr;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* object : Objects::AllGameObjects(false)) {
        if (object->tag_ == tag) {
            return object;
        }
    }
    return nullptr;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    for (GameObject* object : Objects::AllGameObjects(false)) {
        if (object->tag_ == tag) {
            found.emplace_back(object);
        }
    }
    return found;
}

void Objects::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    World& world = World::Get();
    ++world.iterating_;
    // The destructor lowers the count on every way out, including the early return and an
    // exception thrown by visit.
    struct Done {
        World& world;
        ~Done() { --world.iterating_; }
    } done{world};
    const auto& objects = world.objects_;
    // Indexing with a fresh size check lets visit add objects or components without invalidating
    // an iterator. Slots may be null, so each is tested before use.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* object = objects[i].get();
        if (object == nullptr || object->destroyed() || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        for (std::size_t c = 0; c < object->components().size(); ++c) {
            if (!visit(*object->components()[c])) {
                return;
            }
        }
    }
}

std::vector<Component*> Objects::FindObjectsOfType(std::string_view typeName, bool includeInactive) {
    std::vector<Component*> found;
    ForEachComponent(includeInactive, [&](Component& component) {
        if (component.GetType().IsA(typeName)) {
            found.push_back(&component);
        }
        return true;
    });
    return found;
}

// Builds a separate list of raw pointers, so later changes to the world don't disturb a loop over
// it, but the pointers don't keep the objects alive.
std::vector<GameObject*> Objects::AllGameObjects(bool includeInactive) {
    std::vector<GameObject*> found;
    for (const auto& object : World::Get().objects()) {
        if (object && !object->destroyed() && (includeInactive || object->activeInHierarchy())) {
            found.push_back(object.get());
        }
    }
    return found;
}

} // namespace engine
