/*
 * Makes new objects from a template or from a live object. A template goes through Build, which
 * hands a Placement to the template's SceneDocument. A live object goes through Clone, which first
 * makes a tree of bare copies and then copies the field values, so that references inside the tree
 * can be pointed at the copies. Both paths report a null original and return null. LoadTemplate is
 * registered so that .json files can be loaded as Template assets.
 */
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateInstance.h"

namespace engine {

namespace {

std::shared_ptr<Asset> LoadTemplate(const std::filesystem::path& file, const std::string& path) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // `loading` stays in scope across Parse, which may itself read entries that build other
    // templates.
    TemplateInstance::Loading loading(path);
    auto document = SceneDocument::Parse(text.str(), "resources/" + path);
    if (!document->valid()) {
        return nullptr;
    }
    return std::make_shared<Template>(document);
}

const ResourceLoaderRegistration templates(typeid(Template), {".json"}, LoadTemplate);

Ref<GameObject> Build(const std::shared_ptr<Template>& original, const SceneDocument::Placement& placement) {
    if (!original) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    std::vector<GameObject*> roots = original->document().Build(placement);
    // Empty when the document is invalid, a field value was bad or the file holds no objects.
    if (roots.empty()) {
        return nullptr;
    }
    if (roots.size() > 1) {
        Debug::LogWarning(original->document().source() + ": a template has one root; the first is returned");
    }
    return roots.front();
}

// Maps the objects, transforms and components of the copied tree to their copies. Remap gives back
// its argument for anything else, so a reference to something outside the tree stays as it is.
class CloneMap : public CloneContext {
public:
    Object* Remap(Object* original) const override {
        auto found = map.find(original);
        return found != map.end() ? found->second : original;
    }
    std::map<Object*, Object*> map;
};

// Creates the bare copy of one object and, by recursion, of its children. `order` receives the
// originals, parent first, and `clones` the pairs; CopyState needs both complete, because a field
// may refer to an object copied later.
GameObject* CloneObject(const GameObject& original, CloneMap& clones, std::vector<const GameObject*>& order) {
    GameObject* copy = GameObject::Create(original.name()).get();
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->SetActive(original.activeSelf());
    clones.map[const_cast<GameObject*>(&original)] = copy;
    order.push_back(&original);
    const TypeInfo& transformType = original.transform()->GetType();
    if (&transformType != &Transform::StaticType()) {
        copy->AddComponent(transformType);
    }
    // Recorded after the AddComponent above, so that the map holds the transform the copy ends up
    // with.
    clones.map[original.transform()] = copy->transform();
    for (const auto& component : original.components()) {
        if (component.get() == original.transform()) {
            continue;
        }
        // A component that can't be added stays out of the map, and CopyState then passes over it.
        if (Component* added = copy->AddComponent(component->GetType())) {
            clones.map[component.get()] = added;
        }
    }
    for (Transform* child : original.transform()->children()) {
        GameObject* childCopy = CloneObject(*child->gameObject(), clones, order);
        childCopy->transform()->SetParent(copy->transform(), false);
    }
    return copy;
}

void CopyState(const std::vector<const GameObject*>& order, const CloneMap& clones) {
    for (const GameObject* original : order) {
        for (const auto& component : original->components()) {
            Object* mapped = clones.Remap(component.get());
            // Remap returned its argument, so this component has no copy to fill.
            if (mapped == component.get()) {
                continue;
            }
            auto* copy = static_cast<Component*>(mapped);
            component->GetType().CopyFields(*copy, *component, clones);
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour != nullptr) {
                static_cast<Behaviour*>(copy)->setEnabled(behaviour->enabled());
            }
        }
    }
}

Ref<GameObject> Clone(const GameObject* original, Transform* parent, bool worldPositionStays,
                      std::optional<std::pair<Vector3, Quaternion>> pose) {
    if (original == nullptr || original->destroyed()) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    World& world = World::Get();
    world.BeginBuild();
    CloneMap clones;
    std::vector<const GameObject*> order;
    GameObject* root = CloneObject(*original, clones, order);
    CopyState(order, clones);
    root->setName(original->name() + "(Clone)");
    const Transform* source = original->transform();
    // Under a parent without worldPositionStays, the copied local values apply relative to the new
    // parent. Otherwise the root takes the original's world pose first and is parented afterwards.
    if (parent != nullptr && !worldPositionStays) {
        root->transform()->SetParent(parent, false);
    } else {
        root->transform()->setPosition(source->position());
        root->transform()->setRotation(source->rotation());
        // The copy has no parent yet, so its local scale is its world scale: an original of scale
        // 2 under a parent of scale 3 gives 6 here.
        root->transform()->setLocalScale(source->lossyScale());
        if (parent != nullptr) {
            root->transform()->SetParent(parent, true);
        }
    }
    // Set after parenting, so the pose holds in world space whatever the parent is.
    if (pose) {
        root->transform()->setPosition(pose->first);
        root->transform()->setRotation(pose->second);
    }
    world.EndBuild({root});
    return root;
}

} // namespace

Ref<GameObject> Object::Instantiate(const std::shared_ptr<Template>& original) {
    return Instantiate(original, nullptr, false);
}

Ref<GameObject> Object::Instantiate(const std::shared_ptr<Template>& original, Transform* parent,
                                    bool instantiateInWorldSpace) {
    SceneDocument::Placement placement;
    placement.parent = parent;
    placement.worldPositionStays = instantiateInWorldSpace;
    placement.cloneSuffix = true;
    return Build(original, placement);
}

Ref<GameObject> Object::Instantiate(const std::shared_ptr<Template>& original, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    SceneDocument::Placement placement;
    placement.parent = parent;
    placement.worldPositionStays = true;
    placement.position = position;
    placement.rotation = rotation;
    placement.cloneSuffix = true;
    return Build(original, placement);
}

Ref<GameObject> Object::Instantiate(const GameObject* original) {
    return Clone(original, nullptr, true, {});
}

Ref<GameObject> Object::Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    return Clone(original, parent, instantiateInWorldSpace, {});
}

Ref<GameObject> Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    return Clone(original, parent, true, std::make_pair(position, rotation));
}

} // namespace engine
