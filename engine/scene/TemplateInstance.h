#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneDocument.h"

namespace engine {

class Template;

// An entry {"template": path, ...} of a scene or template file: the template's objects built in
// place, its one root taking the entry's id, parent and whatever name, tag, layer, active flag and
// transform the entry gives, with "overrides" applied to objects inside by their template ids.
class TemplateInstance {
public:
    using Json = nlohmann::ordered_json;

    // Reads an entry; null after reporting why the file can't load (a missing template, one
    // without exactly one root, a cycle of templates, an override of an id the template lacks).
    static std::shared_ptr<const TemplateInstance> Read(const Json& node, const std::string& where);

    const SceneDocument& document() const;

    // Builds the template's objects and applies the entry and its overrides; field values of the
    // entry are read through `context` (the including file's).
    void Apply(GameObject& root, const SceneDocument::Built& built, FieldReadContext& context) const;

    // While a template file is read, a template that includes it again is a cycle.
    class Loading {
    public:
        explicit Loading(const std::string& path);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;
    };

private:
    struct ComponentOverride {
        const TypeInfo* type = nullptr;
        std::optional<bool> enabled;
        std::vector<SceneDocument::FieldSpec> fields;
    };
    struct Override {
        std::vector<int> path;
        std::optional<std::string> name;
        std::optional<bool> active;
        std::vector<SceneDocument::FieldSpec> transform;
        std::vector<ComponentOverride> components;
    };

    bool ReadHeader(const Json& node, const std::string& where);
    bool ReadOverride(const Json& node, const std::string& where);
    // The id of a template's one root, and the transform type of the object an id builds (an
    // instance's is its template root's).
    static int RootId(const SceneDocument& document);
    static const TypeInfo& TransformTypeOf(const SceneDocument& document, int id);
    static void ApplyTransform(GameObject& object, const std::vector<SceneDocument::FieldSpec>& fields,
                               FieldReadContext& context);

    std::string path_;
    std::shared_ptr<Template> template_;
    std::optional<std::string> name_;
    std::optional<std::string> tag_;
    std::optional<int> layer_;
    std::optional<bool> active_;
    std::vector<SceneDocument::FieldSpec> transform_;
    std::vector<Override> overrides_;
};

} // namespace engine
