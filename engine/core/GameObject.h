#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// A handle to a loaded scene; scenes themselves belong to the scene manager.
struct SceneHandle {
    int id = 0;
    bool operator==(const SceneHandle&) const = default;
};

namespace detail {
template <class T> T* ComponentAs(Component* component) {
    if constexpr (RegisteredType<T>) {
        return component->GetType().IsA(T::StaticType()) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}
} // namespace detail

class GameObject final : public Object {
public:
    // An empty, active object with a transform, in the active scene (or the scene being loaded).
    static Ref<GameObject> Create(std::string name = "New Game Object");

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    SceneHandle scene() const { return scene_; }

    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticType())); }
    // Adds a component by type; a transform kind replaces the object's transform. Null, with an
    // error, for a type that cannot be created.
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::string_view typeName);

    template <class T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* typed = detail::ComponentAs<T>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (T* typed = detail::ComponentAs<T>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    std::vector<Component*> GetComponents(std::string_view typeName) const;
    // This object and its descendants depth first, skipping inactive ones unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&found](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&found](const GameObject& object) {
            for (T* component : object.GetComponents<T>()) {
                found.push_back(component);
            }
            return true;
        });
        return found;
    }
    // This object, then its parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object != nullptr; object = object->parentObject()) {
            if (includeInactive || object->activeInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const GameObject* object = this; object != nullptr; object = object->parentObject()) {
            if (includeInactive || object->activeInHierarchy()) {
                for (T* component : object->GetComponents<T>()) {
                    found.push_back(component);
                }
            }
        }
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation on every component of this object that has it. Inactive objects
    // receive nothing; with RequireReceiver a message nobody takes is an error.
    void SendMessage(std::string_view operation, const Value& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view operation, SendMessageOptions options) const {
        SendMessage(operation, Value{}, options);
    }
    // The same, on this object and then each of its parents.
    void SendMessageUpwards(std::string_view operation, const Value& argument = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // The same, on this object and all its descendants.
    void BroadcastMessage(std::string_view operation, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // An active object by name, or by a path of names from a root ("Canvas/Panel").
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    // Walks this object and its descendants depth first in sibling order while `visit` returns true.
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    GameObject* parentObject() const;
    // Number of components that took a message.
    int Deliver(int operationId, const Value& argument) const;
    void RefreshActiveInHierarchy(bool parentActive);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    SceneHandle scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // Where the world holds this object, so that destroying it finds it at once.
    std::size_t worldSlot_ = 0;
};

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

// Searches the loaded scenes, objects in creation order and components in order; inactive objects
// only when asked.
class Objects {
public:
    static void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);

    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&found](Component& component) {
            found = detail::ComponentAs<T>(&component);
            return found == nullptr;
        });
        return found;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        ForEachComponent(includeInactive, [&found](Component& component) {
            if (T* typed = detail::ComponentAs<T>(&component)) {
                found.push_back(typed);
            }
            return true;
        });
        return found;
    }
    // Components whose type, or a base of it, has this name ("Collider" finds every collider kind).
    static std::vector<Component*> FindObjectsOfType(std::string_view typeName, bool includeInactive = false);
    // Every live game object, in creation order.
    static std::vector<GameObject*> AllGameObjects(bool includeInactive = true);
};

} // namespace engine
