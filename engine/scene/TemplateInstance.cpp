/*
 * Turns an entry that refers to a resource template into checked override data, and later lays
 * that data over the objects built from the template. The entry's path loads the template first;
 * header fields and overrides are then checked against its document, so their field specs are
 * bound to the types they will be written to. A missing template or a wrongly typed entry field
 * ends the read with null, while applying reports what it can't find and goes on. A program-wide
 * chain of paths, kept by scope objects, catches templates that include each other.
 */
#include "engine/scene/TemplateInstance.h"

#include <algorithm>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/JsonText.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {

const std::set<std::string> kInstanceKeys = {"id",     "template", "name",      "tag",      "layer",
                                             "active", "parent",   "transform", "overrides"};
const std::set<std::string> kOverrideKeys = {"inner", "name", "active", "transform", "components"};

// The templates being read, outermost first.
std::vector<std::string>& LoadingChain() {
    // One chain serves the whole program and has no lock, so reads must not run on several threads
    // at once.
    static std::vector<std::string> chain;
    return chain;
}

// Joins the paths being read and the one that closes the cycle: with "a" and "b" open and "a"
// asked for again, the text is "a -> b -> a".
std::string Chain(const std::string& path) {
    std::string text;
    for (const std::string& link : LoadingChain()) {
        text += link + " -> ";
    }
    return text + path;
}

std::string PathText(const std::vector<int>& path) {
    std::string text;
    for (int id : path) {
        text += (text.empty() ? "" : ", ") + std::to_string(id);
    }
    return "[" + text + "]";
}

// Takes a lone id as a path of one step, so 7 and [7] mean the same. An empty list is refused,
// which lets later code use the path's front and back unchecked. On failure `ids` may hold the ids
// before the bad one.
bool ReadIds(const TemplateInstance::Json& node, std::vector<int>& ids) {
    if (IsInt(node)) {
        ids.push_back(node.get<int>());
        return true;
    }
    if (!node.is_array() || node.empty()) {
        return false;
    }
    for (const auto& id : node) {
        if (!IsInt(id)) {
            return false;
        }
        ids.push_back(id.get<int>());
    }
    return true;
}

} // namespace

TemplateInstance::Loading::Loading(const std::string& path) {
    LoadingChain().push_back(path);
}

// Removes the last path whatever it is, so these objects must end in the reverse order of their
// creation, as nested scopes do.
TemplateInstance::Loading::~Loading() {
    LoadingChain().pop_back();
}

const SceneDocument& TemplateInstance::document() const {
    return template_->document();
}

// Gives the instance out only when each step has passed; an early null drops what was read so far.
// The caller must pass an object that has 'template', because a lookup by key on const JSON does
// not cope with an absent one.
std::shared_ptr<const TemplateInstance> TemplateInstance::Read(const Json& node, const std::string& where) {
    auto instance = std::make_shared<TemplateInstance>();
    if (!node["template"].is_string()) {
        Debug::LogError(where + ": field 'template': expected a resource path, got " + Excerpt(node["template"]));
        return nullptr;
    }
    instance->path_ = node["template"].get<std::string>();
    const std::string at = where + ": template '" + instance->path_ + "'";
    auto& chain = LoadingChain();
    // This has to come before the load, which can read the included template's own entries through
    // this same method and would then recurse without end on a cycle.
    if (std::find(chain.begin(), chain.end(), instance->path_) != chain.end()) {
        Debug::LogError(at + ": the templates include each other: " + Chain(instance->path_));
        return nullptr;
    }
    instance->template_ = Resources::Load<Template>(instance->path_);
    if (!instance->template_) {
        Debug::LogError(at + ": the template is missing or can't be loaded; nothing was loaded");
        return nullptr;
    }
    const auto& objects = instance->document().objects_;
    auto roots = std::count_if(objects.begin(), objects.end(), [](const auto& spec) { return spec.parentIndex < 0; });
    // RootId uses the first parentless object without checking that there is one, so the count is
    // settled here, before ReadHeader asks for the root's transform type.
    if (roots != 1) {
        Debug::LogError(at + ": an instance needs a template of exactly one root, this one has " +
                        std::to_string(roots));
        return nullptr;
    }
    if (!instance->ReadHeader(node, at)) {
        return nullptr;
    }
    if (node.contains("overrides")) {
        const Json& overrides = node["overrides"];
        if (!overrides.is_array()) {
            Debug::LogError(at + ": field 'overrides': expected a list");
            return nullptr;
        }
        for (std::size_t i = 0; i < overrides.size(); ++i) {
            if (!instance->ReadOverride(overrides[i], at + ": override #" + std::to_string(i))) {
                return nullptr;
            }
        }
    }
    return instance;
}

// Checks field types before storing values. A field left out stays an empty optional, and Apply
// then leaves the template's value alone. `template_` must be set already, since the transform is
// read against the type of the template's root.
bool TemplateInstance::ReadHeader(const Json& node, const std::string& where) {
    for (const auto& [key, value] : node.items()) {
        if (!kInstanceKeys.contains(key)) {
            Debug::LogWarning(where + ": unknown field '" + key + "' skipped");
        }
    }
    // True means a field is present with the wrong type, so an absent field passes. The || chain
    // below stops at the first wrong one, and only that one is reported.
    auto wrong = [&](const char* key, bool ok, const char* expected) {
        if (node.contains(key) && !ok) {
            Debug::LogError(where + ": field '" + key + "': expected " + expected + ", got " + Excerpt(node[key]));
            return true;
        }
        return false;
    };
    auto has = [&](const char* key, bool (Json::*check)() const noexcept) {
        return node.contains(key) && (node[key].*check)();
    };
    if (wrong("name", has("name", &Json::is_string), "a string") ||
        wrong("tag", has("tag", &Json::is_string), "a string") ||
        wrong("layer", node.contains("layer") && IsInt(node["layer"]), "a whole number") ||
        wrong("active", has("active", &Json::is_boolean), "a bool") ||
        wrong("parent", node.contains("parent") && IsInt(node["parent"]), "a whole number") ||
        wrong("transform", has("transform", &Json::is_object), "an object")) {
        return false;
    }
    if (node.contains("name")) {
        name_ = node["name"].get<std::string>();
    }
    if (node.contains("tag")) {
        tag_ = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
        layer_ = node["layer"].get<int>();
        if (*layer_ < 0 || *layer_ > 31) {
            Debug::LogError(where + ": field 'layer': a layer is between 0 and 31");
            return false;
        }
    }
    if (node.contains("active")) {
        active_ = node["active"].get<bool>();
    }
    if (node.contains("transform")) {
        SceneDocument::ReadFieldSpecs(&node["transform"], TransformTypeOf(document(), RootId(document())), transform_,
                                      where + ": transform");
    }
    return true;
}

// Fills a local entry and adds it to `overrides_` last, so a refused override leaves nothing
// behind. A path such as [4, 7] names object 7 inside the template that object 4 is an instance
// of.
bool TemplateInstance::ReadOverride(const Json& node, const std::string& where) {
    Override entry;
    if (!node.is_object() || !node.contains("inner") || !ReadIds(node["inner"], entry.path)) {
        Debug::LogError(where + ": expected {\"inner\": id or [ids], ...}");
        return false;
    }
    for (const auto& [key, value] : node.items()) {
        if (!kOverrideKeys.contains(key)) {
            Debug::LogWarning(where + ": unknown field '" + key + "' skipped");
        }
    }
    const SceneDocument::ObjectSpec* target = document().FindSpec(entry.path);
    if (target == nullptr) {
        Debug::LogError(where + ": the template '" + path_ + "' has no object at inner " + PathText(entry.path));
        return false;
    }
    const std::string at = where + " (inner " + PathText(entry.path) + ")";
    if (node.contains("name")) {
        if (!node["name"].is_string()) {
            Debug::LogError(at + ": field 'name': expected a string");
            return false;
        }
        entry.name = node["name"].get<std::string>();
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) {
            Debug::LogError(at + ": field 'active': expected a bool");
            return false;
        }
        entry.active = node["active"].get<bool>();
    }
    if (node.contains("transform")) {
        if (!node["transform"].is_object()) {
            Debug::LogError(at + ": field 'transform': expected an object");
            return false;
        }
        const SceneDocument* owner = &document();
        // Each id but the last names a nested instance, and the walk moves into that instance's
        // document. For [4, 7, 2] it enters the template of 4, then that of 7, where 2 is looked
        // up; a single id stays here. The steps are unchecked because FindSpec has already found
        // the full path.
        for (std::size_t i = 0; i + 1 < entry.path.size(); ++i) {
            owner = &owner->FindSpec({entry.path[i]})->instance->document();
        }
        SceneDocument::ReadFieldSpecs(&node["transform"], TransformTypeOf(*owner, entry.path.back()), entry.transform,
                                      at + ": transform");
    }
    if (node.contains("components")) {
        const Json& components = node["components"];
        if (!components.is_array()) {
            Debug::LogError(at + ": field 'components': expected a list");
            return false;
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            const Json& component = components[i];
            const std::string here = at + ": component #" + std::to_string(i);
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
                Debug::LogError(here + ": expected {\"type\": name, \"enabled\": bool, \"fields\": {...}}");
                return false;
            }
            ComponentOverride change;
            change.type = TypeRegistry::Find(component["type"].get<std::string>());
            // An unknown or non-creatable type costs only this component's change, while a wrongly
            // shaped component fails the whole read.
            if (change.type == nullptr || !change.type->creatable()) {
                Debug::LogWarning(here + ": unknown component type " + component["type"].dump() + " skipped");
                continue;
            }
            if (component.contains("enabled")) {
                if (!component["enabled"].is_boolean()) {
                    Debug::LogError(here + ": field 'enabled': expected a bool");
                    return false;
                }
                change.enabled = component["enabled"].get<bool>();
            }
            if (component.contains("fields")) {
                if (!component["fields"].is_object()) {
                    Debug::LogError(here + ": expected the fields as an object");
                    return false;
                }
                SceneDocument::ReadFieldSpecs(&component["fields"], *change.type, change.fields,
                                              here + " " + change.type->name());
            }
            entry.components.push_back(std::move(change));
        }
    }
    overrides_.push_back(std::move(entry));
    return true;
}

// Writes just the listed fields, so the others keep what the template gave them. EnterField and
// LeaveField must stay paired around each read.
void TemplateInstance::ApplyTransform(GameObject& object, const std::vector<SceneDocument::FieldSpec>& fields,
                                      FieldReadContext& context) {
    for (const SceneDocument::FieldSpec& field : fields) {
        context.EnterField(field.field->name);
        field.field->read(object.transform(), field.value, context);
        context.LeaveField();
    }
}

// Expects the template's objects to be built already, with `root` the one made from the template's
// root. The entry's own values go first and the overrides follow in list order, so where two set
// the same thing on one object, the later one stays. A failed lookup is reported and skipped, and
// the remaining changes still happen.
void TemplateInstance::Apply(GameObject& root, const SceneDocument::Built& built, FieldReadContext& context) const {
    if (name_) {
        root.setName(*name_);
    }
    if (tag_) {
        root.setTag(*tag_);
    }
    if (layer_) {
        root.setLayer(*layer_);
    }
    if (active_) {
        root.SetActive(*active_);
    }
    ApplyTransform(root, transform_, context);
    for (const Override& entry : overrides_) {
        std::string error;
        // The first id is looked up among the template's own objects, the rest inside nested
        // instances: [4, 7] gives 4 and [7], while [4] gives 4 and an empty list.
        std::vector<int> inner(entry.path.begin() + 1, entry.path.end());
        GameObject* object = built.Find(entry.path.front(), inner, error);
        if (object == nullptr) {
            context.Error("template '" + path_ + "': " + error);
            continue;
        }
        if (entry.name) {
            object->setName(*entry.name);
        }
        if (entry.active) {
            object->SetActive(*entry.active);
        }
        ApplyTransform(*object, entry.transform, context);
        for (const ComponentOverride& change : entry.components) {
            // The read checked that the type exists but not that the object carries it, so a
            // missing component shows up only here.
            Component* component = object->GetComponent(change.type->name());
            if (component == nullptr) {
                context.Error("template '" + path_ + "': the object at inner " + PathText(entry.path) +
                              " has no component " + change.type->name());
                continue;
            }
            if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour != nullptr && change.enabled) {
                behaviour->setEnabled(*change.enabled);
            }
            for (const SceneDocument::FieldSpec& field : change.fields) {
                context.EnterField(field.field->name);
                field.field->read(component, field.value, context);
                context.LeaveField();
            }
        }
    }
}

// The search result is used unchecked, so the document must have a parentless object; Read refuses
// templates without exactly one.
int TemplateInstance::RootId(const SceneDocument& document) {
    const auto& objects = document.objects_;
    return std::find_if(objects.begin(), objects.end(), [](const auto& spec) { return spec.parentIndex < 0; })->id;
}

// For an instance the search goes on at the root of its template, through as many levels as there
// are. It ends at a plain object because Read refuses templates that include each other. The id
// must exist in the document.
const TypeInfo& TemplateInstance::TransformTypeOf(const SceneDocument& document, int id) {
    const SceneDocument::ObjectSpec* spec = document.FindSpec({id});
    if (!spec->instance) {
        return *spec->transform.type;
    }
    const SceneDocument& inner = spec->instance->document();
    return TransformTypeOf(inner, RootId(inner));
}

} // namespace engine
