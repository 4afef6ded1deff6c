#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class GameObject;
class Transform;
class Template;

// Base of everything the engine owns: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    // True from the moment destruction takes effect; handles read empty from then on.
    bool destroyed() const { return destroyed_; }

    // Destruction takes effect at the end of the frame, or once `delay` seconds of game time have passed.
    static void Destroy(Object* object, float delay = 0);
    static void DestroyImmediate(Object* object);
    // Moves the root of the object's hierarchy into the scene that no load replaces.
    static void DontDestroyOnLoad(Object* object);

    static Ref<GameObject> Instantiate(const std::shared_ptr<Template>& original);
    static Ref<GameObject> Instantiate(const std::shared_ptr<Template>& original, Transform* parent,
                                       bool instantiateInWorldSpace = false);
    static Ref<GameObject> Instantiate(const std::shared_ptr<Template>& original, Vector3 position, Quaternion rotation,
                                       Transform* parent = nullptr);
    static Ref<GameObject> Instantiate(const GameObject* original);
    static Ref<GameObject> Instantiate(const GameObject* original, Transform* parent,
                                       bool instantiateInWorldSpace = false);
    static Ref<GameObject> Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                       Transform* parent = nullptr);

    std::uint32_t handleIndex() const { return handleIndex_; }

protected:
    std::string name_;

private:
    friend class World;
    friend class GameObject;
    int instanceId_;
    std::uint32_t handleIndex_;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

} // namespace engine
