/*
 * Compiles the JSON text of a scene or template into object specs and builds live objects from
 * them. Parse runs Reader, which checks the structure and turns parent ids into indexes. Build
 * calls BuildObjects, which creates the objects, then parents them and reads their fields through
 * a BuildContext, and resolves references last. A template instance recurses into the BuildObjects
 * of its own document. The specs point into the parsed JSON, so the document keeps that JSON alive
 * beside them.
 */
#include "engine/scene/SceneDocument.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateInstance.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// "template" is not listed because such an entry leaves ReadObject before ReadHeader checks the
// keys.
const std::set<std::string> kObjectKeys = {"id",     "name", "tag",       "layer",     "active",
                                           "parent", "rect", "transform", "components"};

std::string Where(const std::string& source, const std::string& objectName, int id) {
    return source + ": object '" + objectName + "' (id " + std::to_string(id) + ")";
}

} // namespace

// Checks the structure of a file and compiles it into object specs.
class SceneDocument::Reader {
public:
    Reader(SceneDocument& document, const Json& json) : document_(document), json_(json) {}

    // Stops at the first faulty object. Parents are linked after the loop because a parent may
    // stand after its child in the file, and only without a fault, when specs and JSON nodes share
    // the same indexes.
    bool Read() {
        if (!json_.is_object() || !json_.contains("objects") || !json_["objects"].is_array()) {
            Fail(document_.source_ + ": expected {\"objects\": [...]}");
            return false;
        }
        const Json& objects = json_["objects"];
        std::map<int, int> indexOfId;
        for (std::size_t i = 0; i < objects.size() && ok_; ++i) {
            ReadObject(objects[i], i, indexOfId);
        }
        if (ok_) {
            LinkParents(objects, indexOfId);
        }
        return ok_;
    }

private:
    void Fail(const std::string& message) {
        Debug::LogError(message);
        ok_ = false;
    }

    // Appends one spec for the node, as a template instance or as a plain object. Id and name are
    // read first so that later messages can name the object.
    void ReadObject(const Json& node, std::size_t index, std::map<int, int>& indexOfId) {
        std::string at = document_.source_ + ": object #" + std::to_string(index);
        if (!node.is_object()) {
            Fail(at + ": expected an object");
            return;
        }
        if (!node.contains("id") || !IsInt(node["id"])) {
            Fail(at + ": field 'id': expected a whole number from " + std::to_string(INT_MIN) + " to " +
                 std::to_string(INT_MAX) + (node.contains("id") ? ", got " + Excerpt(node["id"]) : ""));
            return;
        }
        ObjectSpec spec;
        spec.id = node["id"].get<int>();
        if (node.contains("name") && !node["name"].is_string()) {
            Fail(at + " (id " + std::to_string(spec.id) + "): field 'name': expected a string, got " +
                 Excerpt(node["name"]));
            return;
        }
        spec.name = node.value("name", std::string("GameObject"));
        std::string where = Where(document_.source_, spec.name, spec.id);
        if (!indexOfId.emplace(spec.id, static_cast<int>(index)).second) {
            Fail(where + ": field 'id': the id is used twice");
            return;
        }
        if (node.contains("template")) {
            spec.instance = TemplateInstance::Read(node, where);
            if (!spec.instance) {
                ok_ = false;
                return;
            }
            document_.objects_.push_back(std::move(spec));
            return;
        }
        if (!ReadHeader(node, spec, where)) {
            return;
        }
        spec.rect = node.contains("rect");
        spec.transform.type = spec.rect ? TypeRegistry::Find("RectTransform") : &Transform::StaticType();
        if (spec.transform.type == nullptr) {
            Fail(where + ": field 'rect': this engine has no RectTransform");
            return;
        }
        // With "rect" present, the fields of a "transform" node are not read, though ReadHeader
        // still checks its JSON type.
        const char* transformKey = spec.rect ? "rect" : "transform";
        if (node.contains(transformKey)) {
            ReadFields(node[transformKey], spec.transform, where + ": " + transformKey);
        }
        if (node.contains("components")) {
            ReadComponents(node["components"], spec, where);
        }
        document_.objects_.push_back(std::move(spec));
    }

    // Checks the JSON types first and converts afterwards, because value() throws on a present key
    // of the wrong type. The defaults apply to missing keys.
    bool ReadHeader(const Json& node, ObjectSpec& spec, const std::string& where) {
        for (const auto& [key, value] : node.items()) {
            if (!kObjectKeys.contains(key)) {
                Debug::LogWarning(where + ": unknown field '" + key + "' skipped");
            }
        }
        // Takes a Json member function as its test. A missing key passes, so these fields are
        // optional.
        auto typed = [&](const char* key, bool (Json::*check)() const noexcept, const char* expected) {
            if (node.contains(key) && !(node[key].*check)()) {
                Fail(where + ": field '" + key + "': expected " + expected + ", got " + Excerpt(node[key]));
                return false;
            }
            return true;
        };
        if (!typed("tag", &Json::is_string, "a string") ||
            !typed("layer", &Json::is_number_integer, "a whole number") ||
            !typed("active", &Json::is_boolean, "a bool") ||
            !typed("parent", &Json::is_number_integer, "a whole number") ||
            !typed("components", &Json::is_array, "a list") || !typed("rect", &Json::is_object, "an object") ||
            !typed("transform", &Json::is_object, "an object")) {
            return false;
        }
        // IsInt comes first so that a number too large for int is refused before it is converted.
        // 0 and 31 pass, -1 and 32 fail.
        if (node.contains("layer") &&
            !(IsInt(node["layer"]) && node["layer"].get<int>() >= 0 && node["layer"].get<int>() <= 31)) {
            Fail(where + ": field 'layer': a layer is between 0 and 31, got " + Excerpt(node["layer"]));
            return false;
        }
        // Ids are ints, so a whole number outside that range can't match one and is reported like
        // an unknown id.
        if (node.contains("parent") && !IsInt(node["parent"])) {
            Fail(where + ": field 'parent': no object has id " + Excerpt(node["parent"]));
            return false;
        }
        spec.tag = node.value("tag", std::string("Untagged"));
        spec.layer = node.value("layer", 0);
        spec.active = node.value("active", true);
        return true;
    }

    // A malformed entry fails the file, while an unknown type is skipped, so `spec.components` can
    // be shorter than the JSON list. The numbers in messages are positions in the JSON list.
    void ReadComponents(const Json& list, ObjectSpec& spec, const std::string& where) {
        for (std::size_t i = 0; i < list.size() && ok_; ++i) {
            const Json& node = list[i];
            std::string at = where + ": component #" + std::to_string(i);
            if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
                Fail(at + ": expected {\"type\": name, \"fields\": {...}}");
                return;
            }
            std::string typeName = node["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (type == nullptr || !type->creatable()) {
                Debug::LogWarning(at + ": unknown component type '" + typeName + "' skipped");
                continue;
            }
            if (type->IsA(Transform::StaticType())) {
                Debug::LogWarning(at + ": a transform is set with \"transform\" or \"rect\"; skipped");
                continue;
            }
            ComponentSpec component;
            component.type = type;
            if (node.contains("enabled")) {
                if (!node["enabled"].is_boolean()) {
                    Fail(at + ": field 'enabled': expected a bool");
                    return;
                }
                component.enabled = node["enabled"].get<bool>();
            }
            if (node.contains("fields")) {
                ReadFields(node["fields"], component, at + " " + typeName);
            }
            spec.components.push_back(std::move(component));
        }
    }

    void ReadFields(const Json& fields, ComponentSpec& component, const std::string& where) {
        if (!fields.is_object()) {
            Fail(where + ": expected the fields as an object");
            return;
        }
        ReadFieldSpecs(&fields, *component.type, component.fields, where);
    }

    // Turns parent ids into indexes, then looks for cycles. With ids 10 and 20 at positions 0 and
    // 1, "parent": 10 on the second object gives it parentIndex 0. An object without the key keeps
    // -1 and becomes a root.
    void LinkParents(const Json& objects, const std::map<int, int>& indexOfId) {
        auto& specs = document_.objects_;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            if (!objects[i].contains("parent")) {
                continue;
            }
            int parentId = objects[i]["parent"].get<int>();
            auto found = indexOfId.find(parentId);
            if (found == indexOfId.end()) {
                Fail(Where(document_.source_, specs[i].name, specs[i].id) + ": field 'parent': no object has id " +
                     std::to_string(parentId));
                return;
            }
            specs[i].parentIndex = found->second;
        }
        for (std::size_t i = 0; i < specs.size(); ++i) {
            // A chain without a cycle has fewer steps than there are objects. If two objects are
            // each other's parent, the third step exceeds 2 and ends a walk that would otherwise
            // go on forever.
            std::size_t steps = 0;
            for (int at = specs[i].parentIndex; at >= 0; at = specs[at].parentIndex) {
                if (++steps > specs.size()) {
                    Fail(Where(document_.source_, specs[i].name, specs[i].id) +
                         ": field 'parent': the parents make a cycle");
                    return;
                }
            }
        }
    }

    SceneDocument& document_;
    const Json& json_;
    bool ok_ = true;
};

// Returns a document even for bad text, so callers must test valid() and not just the pointer.
std::shared_ptr<SceneDocument> SceneDocument::Parse(const std::string& text, const std::string& source) {
    auto document = std::make_shared<SceneDocument>();
    document->source_ = source;
    std::string error;
    std::optional<Json> parsed = ParseJson<Json>(text, error);
    if (!parsed) {
        Debug::LogError(source + ": not valid JSON: " + error);
        return document;
    }
    // The JSON moves to its final place on the heap before Reader takes the addresses of its
    // nodes; `json_` then keeps it there.
    auto json = std::make_shared<Json>(std::move(*parsed));
    document->json_ = json;
    document->valid_ = Reader(*document, *json).Read();
    if (!document->valid_) {
        document->objects_.clear();
    }
    return document;
}

// Reads field values for one build and resolves references once every object exists.
class SceneDocument::BuildContext : public FieldReadContext {
public:
    // Both arguments are held by reference. `built` is still being filled at this point, and
    // Lookup has to see it complete.
    BuildContext(const std::string& source, const Built& built) : source_(source), built_(built) {}

    void Enter(const ObjectSpec& object, const std::string& component) {
        where_ = Where(source_, object.name, object.id) + (component.empty() ? "" : ": component " + component);
        fieldPath_.clear();
    }

    // Joins the entered parts into a path: "points", "[2]" and "x" give points[2].x, since a part
    // that starts with a bracket takes no dot. The error count is what later makes Build give up.
    void Error(std::string_view message) override {
        std::string field;
        for (const std::string& part : fieldPath_) {
            field += field.empty() || part.front() == '[' ? part : "." + part;
        }
        Debug::LogError(where_ + (field.empty() ? "" : ": field '" + field + "'") + ": " + std::string(message));
        ++errors_;
    }

    // Puts the reference off until ResolveAll, because its target may not exist yet. The place and
    // field path are stored with it, as the context has moved on by then. A null or absent value
    // is left alone and is no error.
    void ResolveReference(const DataNode& node, std::function<void(Object*)> assign) override {
        if (!node.valid() || node.isNull()) {
            return;
        }
        pending_.push_back({node, std::move(assign), where_, fieldPath_});
    }

    // A missing asset is a warning and leaves the error count alone, so the build goes on with
    // null.
    std::shared_ptr<Asset> LoadAsset(const std::type_info& type, const std::string& path) override {
        std::shared_ptr<Asset> asset = Resources::Load(type, path);
        if (!asset) {
            Debug::LogWarning(where_ + ": the asset '" + path + "' is missing");
        }
        return asset;
    }

    // Must be paired with LeaveField, or later messages name the wrong field.
    void EnterField(std::string_view name) override { fieldPath_.emplace_back(name); }
    void LeaveField() override { fieldPath_.pop_back(); }

    // Restores the stored place before each lookup, so that an error names the field holding the
    // reference.
    void ResolveAll() {
        for (Pending& pending : pending_) {
            where_ = pending.where;
            fieldPath_ = pending.fieldPath;
            Object* target = Lookup(pending.node);
            if (target != nullptr) {
                pending.assign(target);
            }
        }
    }

    int errors() const { return errors_; }

private:
    struct Pending {
        DataNode node;
        std::function<void(Object*)> assign;
        std::string where;
        std::vector<std::string> fieldPath;
    };

    // Reads {"ref": 4}, with an optional "inner" path into a template instance and an optional
    // "component" name; without the latter the target is the object itself. When this returns
    // null, the error has already been counted.
    Object* Lookup(const DataNode& node) {
        DataNode id = node.member("ref");
        if (!node.isObject() || !id.valid() || !IsInt(*static_cast<const Json*>(id.raw()))) {
            Error("expected {\"ref\": id}, got " + node.dump());
            return nullptr;
        }
        std::vector<int> inner;
        if (!ReadInner(node.member("inner"), inner)) {
            Error("expected \"inner\" as an id or a list of ids, got " + node.member("inner").dump());
            return nullptr;
        }
        std::string error;
        GameObject* object = built_.Find(static_cast<int>(id.asInteger()), inner, error);
        if (object == nullptr) {
            Error(error);
            return nullptr;
        }
        DataNode component = node.member("component");
        if (!component.valid()) {
            return object;
        }
        if (Component* match = object->GetComponent(component.asString())) {
            return match;
        }
        Error("object " + std::to_string(id.asInteger()) + " has no component " + Shortened(component.asString()));
        return nullptr;
    }

    // Accepts one id or a list: 7 gives {7} and [7, 2] gives {7, 2}. A missing node leaves the
    // list empty, which selects an object of this file.
    static bool ReadInner(const DataNode& node, std::vector<int>& inner) {
        if (!node.valid()) {
            return true;
        }
        if (node.isInteger()) {
            inner.push_back(static_cast<int>(node.asInteger()));
            return true;
        }
        if (!node.isArray()) {
            return false;
        }
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (!node[i].isInteger()) {
                return false;
            }
            inner.push_back(static_cast<int>(node[i].asInteger()));
        }
        return true;
    }

    const std::string& source_;
    const Built& built_;
    std::vector<Pending> pending_;
    std::string where_;
    std::vector<std::string> fieldPath_;
    int errors_ = 0;
};

// `json` must point to a Json object. The specs keep the addresses of its values, so it has to
// outlive them.
void SceneDocument::ReadFieldSpecs(const void* json, const TypeInfo& type, std::vector<FieldSpec>& fields,
                                   const std::string& where) {
    for (const auto& [key, value] : static_cast<const Json*>(json)->items()) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            Debug::LogWarning(where + ": unknown field '" + key + "' skipped");
            continue;
        }
        fields.push_back({field, DataNode(&value)});
    }
}

// Path {4, 7} finds entry 4 here, then entry 7 in the template that entry 4 builds. Stepping down
// waits until another id follows, so the last id may name a plain object or an instance. An empty
// path gives null.
const SceneDocument::ObjectSpec* SceneDocument::FindSpec(const std::vector<int>& path) const {
    const SceneDocument* document = this;
    const ObjectSpec* found = nullptr;
    for (int id : path) {
        if (found != nullptr) {
            if (!found->instance) {
                return nullptr;
            }
            document = &found->instance->document();
        }
        auto spec = std::find_if(document->objects_.begin(), document->objects_.end(),
                                 [id](const ObjectSpec& object) { return object.id == id; });
        if (spec == document->objects_.end()) {
            return nullptr;
        }
        found = &*spec;
    }
    return found;
}

// Walks down through nested builds. `instances` is keyed by position in the file, not by id: for
// id 4 at position 2 and inner {7}, it takes the build at key 2 and looks up 7 there. With no
// inner ids, an instance yields its root object.
GameObject* SceneDocument::Built::Find(int id, const std::vector<int>& inner, std::string& error) const {
    const Built* built = this;
    auto found = built->indexOfId.find(id);
    if (found == built->indexOfId.end()) {
        error = "no object has id " + std::to_string(id);
        return nullptr;
    }
    for (int innerId : inner) {
        auto instance = built->instances.find(found->second);
        if (instance == built->instances.end()) {
            error = "object " + std::to_string(id) + " is no template instance";
            return nullptr;
        }
        built = instance->second.get();
        found = built->indexOfId.find(innerId);
        if (found == built->indexOfId.end()) {
            error =
                "the template of object " + std::to_string(id) + " has no object with id " + std::to_string(innerId);
            return nullptr;
        }
        id = innerId;
    }
    return built->objects[found->second];
}

// The first pass creates an object for each spec; the second sets parents, adds components and
// reads fields. They are separate because a child may come before its parent in the file. World's
// BeginBuild and EndBuild are left to Build, so nested templates stay inside the same build.
SceneDocument::Built SceneDocument::BuildObjects() const {
    Built built;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const ObjectSpec& spec = objects_[i];
        built.indexOfId.emplace(spec.id, static_cast<int>(i));
        if (spec.instance) {
            // The nested build runs in full, with its own references resolved, and its errors join
            // this count. Its first root stands for the entry, which keeps `objects` in step with
            // `objects_`.
            auto inner = std::make_unique<Built>(spec.instance->document().BuildObjects());
            built.errors += inner->errors;
            built.objects.push_back(inner->roots.front());
            built.instances.emplace(static_cast<int>(i), std::move(inner));
            continue;
        }
        GameObject* object = GameObject::Create(spec.name).get();
        object->setTag(spec.tag);
        object->setLayer(spec.layer);
        object->SetActive(spec.active);
        // Added in this pass because the next one uses transform() of parents too, possibly before
        // their own turn comes.
        if (spec.rect) {
            object->AddComponent(*spec.transform.type);
        }
        built.objects.push_back(object);
    }
    BuildContext context(source_, built);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const ObjectSpec& spec = objects_[i];
        GameObject* object = built.objects[i];
        if (spec.parentIndex >= 0) {
            object->transform()->SetParent(built.objects[spec.parentIndex]->transform(), false);
        } else {
            built.roots.push_back(object);
        }
        if (spec.instance) {
            context.Enter(spec, "");
            // Apply gets the nested build to reach the objects inside the instance, and this
            // file's context, so errors reported there count here.
            spec.instance->Apply(*object, *built.instances.at(static_cast<int>(i)), context);
            continue;
        }
        context.Enter(spec, spec.rect ? "RectTransform" : "");
        for (const FieldSpec& field : spec.transform.fields) {
            context.EnterField(field.field->name);
            field.field->read(object->transform(), field.value, context);
            context.LeaveField();
        }
        for (const ComponentSpec& componentSpec : spec.components) {
            Component* component = object->AddComponent(*componentSpec.type);
            if (component == nullptr) {
                continue;
            }
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                behaviour->setEnabled(componentSpec.enabled);
            }
            context.Enter(spec, componentSpec.type->name());
            for (const FieldSpec& field : componentSpec.fields) {
                context.EnterField(field.field->name);
                field.field->read(component, field.value, context);
                context.LeaveField();
            }
        }
    }
    // Waits for the end of the loop, since a reference may name a component that a later object
    // adds.
    context.ResolveAll();
    built.errors += context.errors();
    return built;
}

// Can be called repeatedly, as the specs stay unchanged. An empty result means an invalid
// document, a bad value or a file without objects; valid() and objectCount() help to tell these
// apart.
std::vector<GameObject*> SceneDocument::Build(const Placement& placement) const {
    if (!valid_) {
        return {};
    }
    World& world = World::Get();
    world.BeginBuild();
    Built built = BuildObjects();
    // Checked after the whole build, so that one run reports the bad values together. The objects
    // made so far are destroyed, and EndBuild still has to run to match BeginBuild.
    if (built.errors > 0) {
        Debug::LogError(source_ + ": " + std::to_string(built.errors) + " bad field value(s); nothing was loaded");
        for (GameObject* root : built.roots) {
            world.DestroyNow(*root);
        }
        world.EndBuild({});
        return {};
    }
    for (GameObject* root : built.roots) {
        if (placement.cloneSuffix) {
            root->setName(root->name() + "(Clone)");
        }
        if (placement.parent != nullptr) {
            root->transform()->SetParent(placement.parent, placement.worldPositionStays);
        }
        // Applied after SetParent, so position and rotation replace whatever the parenting left.
        if (placement.position) {
            root->transform()->setPosition(*placement.position);
        }
        if (placement.rotation) {
            root->transform()->setRotation(*placement.rotation);
        }
    }
    world.EndBuild(built.roots);
    return built.roots;
}

} // namespace engine
