#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

// The engine's own record of every live object, the per-frame lists and pending destruction.
// Game code does not use it; it goes through GameObject, Component and Object.
class World {
public:
    static World& Get();

    static constexpr SceneHandle kKeptScene{1};

    // The scene that new objects go into.
    SceneHandle creationScene() const { return creationScene_; }
    void setCreationScene(SceneHandle scene) { creationScene_ = scene; }

    GameObject* NewGameObject(std::string name);
    Component* AttachComponent(GameObject& object, std::unique_ptr<Component> component);

    // While building, new objects get no lifecycle calls; EndBuild gives them to the built roots.
    void BeginBuild();
    void EndBuild(const std::vector<GameObject*>& roots);
    bool building() const { return buildDepth_ > 0; }

    // Lifecycle on changes of the active state.
    void ActivateHierarchy(GameObject& object);
    void DeactivateHierarchy(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

    void RunPass(FramePass pass);
    void RunStarts();
    // Calls into game code; an exception is logged against the object and goes no further.
    template <class Call> void CallGuarded(Object* context, Call&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            Debug::LogException(error, context);
        }
    }

    void QueueDestroy(Object& object, double dueTime);
    // Destroys what is due at this game time, and what that destruction queues in turn.
    void ProcessDestroyQueue(double now);
    void DestroyNow(Object& object);
    void DestroyScene(SceneHandle scene);
    void MoveToScene(GameObject& root, SceneHandle scene);
    void Clear();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Counts the components attached to any object and those destroyed on their own (a transform
    // replaced by another kind is one), so that what caches an object's components knows when to look
    // again; an object destroyed whole takes its components with it and is not counted.
    std::uint64_t componentChanges() const { return componentChanges_; }
    std::size_t liveObjectCount() const { return objects_.size() - emptySlots_; }
    int NextInstanceId() { return nextInstanceId_++; }

private:
    struct PassList {
        std::vector<Behaviour*> items;
        int tombstones = 0;
        bool running = false;
    };
    struct PendingDestroy {
        Ref<Object> object;
        double dueTime;
    };

    void AddToPasses(Behaviour& behaviour);
    void RemoveFromPasses(Behaviour& behaviour);
    void Compact(PassList& list, int pass);
    void CompactObjects();
    void ActivateComponents(GameObject& object);
    // Calls `visit` with each child the object has now, even if a call on the way moves or destroys some.
    template <class Visit> void ForEachChildAsItIs(GameObject& object, Visit visit);
    void DestroyComponentNow(Component& component);
    void DestroyGameObjectNow(GameObject& object);
    void Release(Object& object);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t emptySlots_ = 0;
    int iterating_ = 0;
    PassList passes_[kFramePassCount];
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<GameObject*> built_;
    // The children of every hierarchy being walked, the innermost last: a walk keeps its copy here
    // rather than in a list of its own, so that switching objects on and off allocates nothing.
    std::vector<Transform*> walkedChildren_;
    int buildDepth_ = 0;
    std::uint64_t componentChanges_ = 0;
    SceneHandle creationScene_{2};
    int nextInstanceId_ = 1;

    friend class Objects;
};

} // namespace engine
