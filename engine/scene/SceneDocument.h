#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataNode.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class TemplateInstance;

// A parsed and checked scene or template file: a list of objects with their transforms and
// components. Structural faults make the whole file invalid; unknown component types and fields
// are reported once, when the file is read, and skipped.
class SceneDocument {
public:
    // Reads a file; `source` names it in messages.
    static std::shared_ptr<SceneDocument> Parse(const std::string& text, const std::string& source);

    bool valid() const { return valid_; }
    const std::string& source() const { return source_; }
    std::size_t objectCount() const { return objects_.size(); }

    struct Placement {
        Transform* parent = nullptr;
        bool worldPositionStays = false;
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation;
        bool cloneSuffix = false;
    };

    // Creates the objects; their lifecycle starts once all of them exist and their references are
    // set. A field with a bad value is reported and the file then builds nothing. Returns the roots.
    std::vector<GameObject*> Build(const Placement& placement) const;

private:
    friend class TemplateInstance;

    struct FieldSpec {
        const FieldInfo* field;
        DataNode value;
    };
    struct ComponentSpec {
        const TypeInfo* type;
        bool enabled = true;
        std::vector<FieldSpec> fields;
    };
    struct ObjectSpec {
        int id = 0;
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        int parentIndex = -1;
        bool rect = false;
        ComponentSpec transform;
        std::vector<ComponentSpec> components;
        // Set for an entry that builds a template in place.
        std::shared_ptr<const TemplateInstance> instance;
    };
    // The objects of one build, in file order, with the builds of the template instances among them.
    struct Built {
        std::vector<GameObject*> objects;
        std::vector<GameObject*> roots;
        std::map<int, int> indexOfId;
        std::map<int, std::unique_ptr<Built>> instances;
        int errors = 0;

        // The object `id` names, reached through instances by `inner` ids; null with `error` set.
        GameObject* Find(int id, const std::vector<int>& inner, std::string& error) const;
    };
    class Reader;
    class BuildContext;

    // The file's objects, built and resolved without starting their lifecycle.
    Built BuildObjects() const;
    // The entry of the object that `path` names (ids, through instances); null when there is none.
    const ObjectSpec* FindSpec(const std::vector<int>& path) const;
    // The known fields of `type` in a {"name": value} node; unknown ones are reported and skipped.
    static void ReadFieldSpecs(const void* json, const TypeInfo& type, std::vector<FieldSpec>& fields,
                               const std::string& where);

    std::string source_;
    std::shared_ptr<const void> json_;
    std::vector<ObjectSpec> objects_;
    bool valid_ = false;
};

} // namespace engine
