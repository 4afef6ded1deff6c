/*
 * Creates, activates, runs and destroys game objects, calling the hooks of their components on the
 * way. A component that becomes active is awoken once and then enabled; a behaviour next waits in
 * pendingStarts_ until RunStarts starts it and enters it in the pass lists that RunPass walks.
 * Queued destruction is carried out by ProcessDestroyQueue. Hooks may create, switch or destroy
 * objects during these walks, so flags are set before a hook runs and checked again after it, and
 * removed entries stay as nulls until a later compaction.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::NewGameObject(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject());
    object->setName(std::move(name));
    object->scene_ = creationScene_;
    GameObject* raw = object.get();
    raw->worldSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    auto transform = Transform::StaticType().Create();
    raw->transform_ = static_cast<Transform*>(transform.get());
    transform->gameObject_ = raw;
    raw->components_.push_back(std::move(transform));
    if (building()) {
        built_.push_back(raw);
        raw->activeInHierarchy_ = false;
        return raw;
    }
    raw->activeInHierarchy_ = raw->activeSelf_;
    ActivateComponents(*raw);
    return raw;
}

// OnAttached runs at once, even while building or on an inactive object. Awake and OnEnable run
// here only if the object is active; otherwise they wait for ActivateComponents, which awoken_
// keeps from calling Awake twice.
Component* World::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = &object;
    object.components_.push_back(std::move(component));
    ++componentChanges_;
    CallGuarded(raw, [raw] { raw->OnAttached(); });
    if (!building() && object.activeInHierarchy_) {
        raw->awoken_ = true;
        CallGuarded(raw, [raw] { raw->Awake(); });
        if (!raw->destroyed() && object.activeInHierarchy_) {
            EnableComponent(*raw);
        }
    }
    return raw;
}

void World::BeginBuild() {
    ++buildDepth_;
}

// Builds nest: only the call that brings the depth back to zero activates anything, and it uses
// its own list of roots.
void World::EndBuild(const std::vector<GameObject*>& roots) {
    if (--buildDepth_ > 0) {
        return;
    }
    built_.clear();
    for (GameObject* root : roots) {
        bool parentActive = root->transform_->parent_ == nullptr || root->parentObject()->activeInHierarchy_;
        if (parentActive && root->activeSelf_) {
            ActivateHierarchy(*root);
        }
    }
}

// Awakes and enables each component before going on to the next, so the first one's OnEnable runs
// before the second one's Awake.
void World::ActivateComponents(GameObject& object) {
    // Index loop: a component's Awake may add components to its own object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_ || object.destroyed()) {
            return;
        }
        Component* component = object.components_[i].get();
        if (component->destroyed()) {
            continue;
        }
        if (!component->awoken_) {
            component->awoken_ = true;
            CallGuarded(component, [component] { component->Awake(); });
        }
        if (object.activeInHierarchy_ && !component->destroyed()) {
            EnableComponent(*component);
        }
    }
}

// Uses walkedChildren_ as a stack. With three children the outermost walk holds places 0 to 2; a
// walk over two more, started from `visit`, takes 3 and 4 and cuts the list back to three when it
// ends.
template <class Visit> void World::ForEachChildAsItIs(GameObject& object, Visit visit) {
    const std::vector<Transform*>& children = object.transform_->children_;
    const std::size_t first = walkedChildren_.size();
    walkedChildren_.insert(walkedChildren_.end(), children.begin(), children.end());
    const std::size_t end = walkedChildren_.size();
    // By place, not by pointer: the walks inside this one add to the list and may move it.
    for (std::size_t i = first; i < end; ++i) {
        visit(*walkedChildren_[i]);
    }
    walkedChildren_.resize(first);
}

void World::ActivateHierarchy(GameObject& object) {
    if (object.activeInHierarchy_ || !object.activeSelf_ || object.destroyed()) {
        return;
    }
    // Set before the hooks run: EnableComponent refuses a component whose object is not active,
    // and a nested call for the same object returns at the check above.
    object.activeInHierarchy_ = true;
    ActivateComponents(object);
    ForEachChildAsItIs(object, [&](Transform& child) {
        if (!child.destroyed() && object.activeInHierarchy_) {
            ActivateHierarchy(*child.gameObject());
        }
    });
}

void World::DeactivateHierarchy(GameObject& object) {
    if (!object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* component = object.components_[i].get();
        DisableComponent(*component);
        // Coroutines stop even for a behaviour that was already disabled, for which
        // DisableComponent returns early.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            Scheduler::Get().StopCoroutines(*behaviour);
        }
    }
    ForEachChildAsItIs(object, [this](Transform& child) { DeactivateHierarchy(*child.gameObject()); });
}

void World::EnableComponent(Component& component) {
    if (component.live_ || !component.isEnabledForLifecycle() || !component.gameObject_->activeInHierarchy_) {
        return;
    }
    component.live_ = true;
    CallGuarded(&component, [&component] { component.OnEnable(); });
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr || !component.live_ || component.destroyQueued_) {
        return;
    }
    // A behaviour that has started goes straight back to its passes. A new one waits for
    // RunStarts, queued once however often it is switched off and on meanwhile.
    if (behaviour->started_) {
        AddToPasses(*behaviour);
    } else if (!behaviour->waitingForStart_) {
        behaviour->waitingForStart_ = true;
        pendingStarts_.emplace_back(behaviour);
    }
}

void World::DisableComponent(Component& component) {
    if (!component.live_) {
        return;
    }
    // Cleared first so that a nested call returns at once. Leaving the passes before OnDisable
    // makes a running pass skip the behaviour.
    component.live_ = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        RemoveFromPasses(*behaviour);
    }
    CallGuarded(&component, [&component] { component.OnDisable(); });
}

void World::AddToPasses(Behaviour& behaviour) {
    const FrameHooks& hooks = behaviour.GetType().hooks();
    // In the order of the FramePass values, which RunPass uses to index passes_.
    const bool wanted[kFramePassCount] = {hooks.update, hooks.lateUpdate, hooks.fixedUpdate, hooks.onGui};
    for (int pass = 0; pass < kFramePassCount; ++pass) {
        // A slot below zero means not listed, so adding twice does nothing. New entries go at the
        // end, past the point where a running pass stops.
        if (wanted[pass] && behaviour.passSlots_[pass] < 0) {
            behaviour.passSlots_[pass] = static_cast<int>(passes_[pass].items.size());
            passes_[pass].items.push_back(&behaviour);
        }
    }
}

void World::RemoveFromPasses(Behaviour& behaviour) {
    for (int pass = 0; pass < kFramePassCount; ++pass) {
        int slot = behaviour.passSlots_[pass];
        if (slot < 0) {
            continue;
        }
        // Leaves a null rather than erasing, so the slots of the others and the index of a running
        // pass stay right.
        passes_[pass].items[slot] = nullptr;
        ++passes_[pass].tombstones;
        behaviour.passSlots_[pass] = -1;
    }
}

// Closes the gaps in place and keeps the order: {A, null, B} becomes {A, B}, and B's slot goes
// from 2 to 1. Writing never overtakes reading, since `kept` grows at most once per entry read.
void World::Compact(PassList& list, int pass) {
    std::size_t kept = 0;
    for (Behaviour* behaviour : list.items) {
        if (behaviour != nullptr) {
            behaviour->passSlots_[pass] = static_cast<int>(kept);
            list.items[kept++] = behaviour;
        }
    }
    list.items.resize(kept);
    list.tombstones = 0;
}

namespace {
// How many behaviours ahead a pass asks memory for.
constexpr std::size_t kPassLookAhead = 32;
} // namespace

void World::RunPass(FramePass pass) {
    PassList& list = passes_[static_cast<int>(pass)];
    list.running = true;
    // Fixed before the first call: a behaviour added during the pass first runs in the next one.
    // Entries are read by index because adding may move the list's storage.
    const std::size_t end = list.items.size();
    for (std::size_t i = 0; i < end; ++i) {
        // Behaviours live apart, each beside its own object: asking for one a few calls ahead keeps
        // a long pass from waiting on memory at every call.
        if (i + kPassLookAhead < end) {
            __builtin_prefetch(list.items[i + kPassLookAhead]);
        }
        Behaviour* behaviour = list.items[i];
        if (behaviour == nullptr) {
            continue;
        }
        try {
            switch (pass) {
            case FramePass::Update:
                behaviour->Update();
                break;
            case FramePass::LateUpdate:
                behaviour->LateUpdate();
                break;
            case FramePass::FixedUpdate:
                behaviour->FixedUpdate();
                break;
            case FramePass::Gui:
                behaviour->OnGUI();
                break;
            }
        } catch (const std::exception& error) {
            Debug::LogException(error, behaviour);
        }
    }
    list.running = false;
    if (list.tombstones > 0) {
        Compact(list, static_cast<int>(pass));
    }
}

void World::RunStarts() {
    std::vector<Ref<Behaviour>> starting;
    // Taken out whole, so that a behaviour enabled from a Start joins the empty list and waits for
    // the next call.
    starting.swap(pendingStarts_);
    for (const Ref<Behaviour>& handle : starting) {
        Behaviour* behaviour = handle.get();
        if (behaviour == nullptr) {
            continue;
        }
        behaviour->waitingForStart_ = false;
        if (!behaviour->live_ || behaviour->started_ || behaviour->destroyQueued_) {
            continue;
        }
        // Set before Start: if Start switches the behaviour off and on, EnableComponent lists it
        // in its passes at once, and the AddToPasses below then finds its slots taken.
        behaviour->started_ = true;
        CallGuarded(behaviour, [behaviour] { behaviour->Start(); });
        if (handle && behaviour->live_ && !behaviour->destroyQueued_) {
            AddToPasses(*behaviour);
        }
    }
}

void World::QueueDestroy(Object& object, double dueTime) {
    destroyQueue_.push_back({Ref<Object>(&object), dueTime});
    if (dueTime > Time::timeAsDouble()) {
        return;
    }
    // Due at the end of this frame: skipped by the rest of the frame's passes.
    object.destroyQueued_ = true;
    // live_ stays as it is here, so that DisableComponent still calls OnDisable when the
    // destruction is carried out.
    auto skip = [this](Component& component) {
        component.destroyQueued_ = true;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            RemoveFromPasses(*behaviour);
        }
    };
    if (auto* component = dynamic_cast<Component*>(&object)) {
        skip(*component);
        return;
    }
    static_cast<GameObject&>(object).VisitHierarchy(true, [&skip](const GameObject& each) {
        const_cast<GameObject&>(each).destroyQueued_ = true;
        for (const auto& component : each.components_) {
            skip(*component);
        }
        return true;
    });
}

// Repeats until nothing is due, so what hooks queue is served in the same call. At now = 10 with
// entries for 9 and 12, the first goes; if its OnDestroy queues one for 10, a second round takes
// that, and 12 stays.
void World::ProcessDestroyQueue(double now) {
    while (true) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& entry : destroyQueue_) {
            (entry.dueTime <= now ? due : later).push_back(entry);
        }
        if (due.empty()) {
            break;
        }
        destroyQueue_.swap(later);
        for (const PendingDestroy& entry : due) {
            if (Object* object = entry.object.get()) {
                DestroyNow(*object);
            }
        }
    }
    CompactObjects();
}

void World::DestroyNow(Object& object) {
    if (object.destroyed_) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    }
}

void World::DestroyComponentNow(Component& component) {
    if (&component == component.gameObject_->transform_) {
        Debug::LogError("Can't destroy the Transform of a game object; destroy the game object instead");
        return;
    }
    DisableComponent(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        Scheduler::Get().Forget(*behaviour);
    }
    if (component.awoken_) {
        CallGuarded(&component, [&component] { component.OnDestroy(); });
    }
    Release(component);
    ++componentChanges_;
    auto& list = component.gameObject_->components_;
    // Looked up only now because the hooks may have changed the list. The component is moved out
    // before the erase, so its destructor runs when the list is whole again.
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &component; });
    if (found != list.end()) {
        std::unique_ptr<Component> owned = std::move(*found);
        list.erase(found);
    }
}

// Works in phases over the whole tree: disable, OnDestroy, release handles, free. Each OnDestroy
// therefore runs before this call has freed any part of the tree. A with children B and C is
// handled as B, C, A.
void World::DestroyGameObjectNow(GameObject& object) {
    Ref<GameObject> handle(&object);
    // Children first, then the object itself.
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> collect = [&](GameObject& each) {
        for (Transform* child : each.transform_->children_) {
            collect(*child->gameObject());
        }
        order.push_back(&each);
    };
    collect(object);
    for (GameObject* each : order) {
        each->destroyQueued_ = true;
        each->activeInHierarchy_ = false;
        for (const auto& component : each->components_) {
            DisableComponent(*component);
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                Scheduler::Get().Forget(*behaviour);
            }
        }
    }
    for (GameObject* each : order) {
        for (const auto& component : each->components_) {
            if (component->awoken_) {
                Component* raw = component.get();
                CallGuarded(raw, [raw] { raw->OnDestroy(); });
            }
        }
    }
    // A hook may have destroyed this object already; the pointers in `order` are then no longer
    // valid.
    if (!handle) {
        return;
    }
    if (Transform* parent = object.transform_->parent_) {
        parent->DetachChild(object.transform_);
    }
    for (GameObject* each : order) {
        for (const auto& component : each->components_) {
            Release(*component);
        }
        Release(*each);
    }
    // Slots are emptied, not erased, so each worldSlot_ stays right until CompactObjects. The slot
    // is null before the destructor runs.
    for (GameObject* each : order) {
        std::unique_ptr<GameObject>& slot = objects_[each->worldSlot_];
        if (slot.get() == each) {
            std::unique_ptr<GameObject> owned = std::move(slot);
            ++emptySlots_;
        }
    }
}

// Ends the object's identity, not its memory: handles stop resolving, while the owning list frees
// it afterwards.
void World::Release(Object& object) {
    object.destroyed_ = true;
    object.destroyQueued_ = true;
    HandleTable::Release(object.handleIndex_);
}

// Closes empty slots and renumbers worldSlot_, by which DestroyGameObjectNow finds an object's
// owner. Put off while iterating_ is above zero, as erasing shifts the entries.
void World::CompactObjects() {
    if (emptySlots_ == 0 || iterating_ > 0) {
        return;
    }
    std::erase_if(objects_, [](const auto& slot) { return slot == nullptr; });
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->worldSlot_ = i;
    }
    emptySlots_ = 0;
}

void World::DestroyScene(SceneHandle scene) {
    // Handles are collected first, because destroying runs hooks that may grow objects_ or destroy
    // another of these roots. Children go with their root whatever their own scene_ says.
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : objects_) {
        if (object && object->scene_ == scene && object->transform_->parent_ == nullptr) {
            roots.emplace_back(object.get());
        }
    }
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.get()) {
            DestroyNow(*object);
        }
    }
    CompactObjects();
}

void World::MoveToScene(GameObject& root, SceneHandle scene) {
    root.VisitHierarchy(true, [scene](const GameObject& each) {
        const_cast<GameObject&>(each).scene_ = scene;
        return true;
    });
}

void World::Clear() {
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : objects_) {
        if (object && object->transform_->parent_ == nullptr) {
            roots.emplace_back(object.get());
        }
    }
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.get()) {
            DestroyNow(*object);
        }
    }
    // Frees what hooks created during the loop above, without lifecycle calls from here.
    objects_.clear();
    emptySlots_ = 0;
    for (auto& pass : passes_) {
        pass.items.clear();
        pass.tombstones = 0;
    }
    pendingStarts_.clear();
    destroyQueue_.clear();
    built_.clear();
    // componentChanges_ and nextInstanceId_ run on, so ids are not handed out again and a count
    // cached earlier does not match by chance.
    buildDepth_ = 0;
}

} // namespace engine
