#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Transform;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Part of a game object. The engine creates, calls and destroys components; code holds them
// through Ref<T>.
class Component : public Object {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void setName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Whether the component takes part: always for plain components, the enabled flag for behaviours.
    virtual bool isEnabledForLifecycle() const { return true; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    void SendMessage(std::string_view operation, const Value& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view operation, SendMessageOptions options) const {
        SendMessage(operation, Value{}, options);
    }
    void SendMessageUpwards(std::string_view operation, const Value& argument = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view operation, SendMessageOptions options) const {
        SendMessageUpwards(operation, Value{}, options);
    }
    void BroadcastMessage(std::string_view operation, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view operation, SendMessageOptions options) const {
        BroadcastMessage(operation, Value{}, options);
    }

    // Called once the component is on its object, before any lifecycle call, also while a scene is
    // built and on inactive objects: a component brings the components it cannot work without.
    virtual void OnAttached() {}

    // Lifecycle calls. Plain components get them too, so that engine components can register
    // with their systems.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool awoken() const { return awoken_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    // OnEnable has run and OnDisable has not.
    bool live_ = false;
};

} // namespace engine
