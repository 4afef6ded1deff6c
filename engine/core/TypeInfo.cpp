/*
 * Holds the registry of component types and the work done through their descriptions: reading,
 * writing and copying fields, and finding types, fields and operations by name. Types are added
 * during static initialisation, each linked to its base, and lookups on a type walk that chain
 * from the type itself upwards. Operation names are interned to small integers shared by all
 * types, which each type's lookup table is sorted by.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// A deque doesn't move its elements when it grows at the end, so the TypeInfo pointers in the maps
// and the base links stay valid. A vector would break them.
struct Registry {
    std::deque<TypeInfo> types;
    std::unordered_map<std::string, TypeInfo*> byFullName;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::string, int> operationIds;
};

Registry& Types() {
    // Made on first use, since registrations run from static initialisers whose order across
    // source files isn't fixed.
    static Registry registry;
    return registry;
}

} // namespace

namespace detail {

PropertyReadContext::PropertyReadContext(FieldReadContext& outer, std::function<void()> apply)
    : outer_(outer), apply_(std::move(apply)) {}

void PropertyReadContext::Error(std::string_view message) {
    outer_.Error(message);
}

void PropertyReadContext::ResolveReference(const DataNode& node, std::function<void(Object*)> assign) {
    // The callback holds a shared pointer to this context, which may have to outlive the read that
    // made it. The target is assigned into the waiting value first; only then does apply_ hand the
    // value to the setter. shared_from_this requires that the context was made as a shared
    // pointer.
    outer_.ResolveReference(node, [self = shared_from_this(), assign = std::move(assign)](Object* target) {
        assign(target);
        self->apply_();
    });
}

std::shared_ptr<Asset> PropertyReadContext::LoadAsset(const std::type_info& type, const std::string& path) {
    return outer_.LoadAsset(type, path);
}

void PropertyReadContext::EnterField(std::string_view name) {
    outer_.EnterField(name);
}

void PropertyReadContext::LeaveField() {
    outer_.LeaveField();
}

bool PropertyReadContext::ignoresUnknownFields() const {
    return outer_.ignoresUnknownFields();
}

} // namespace detail

const FieldInfo* RecordInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

void RecordInfo::Read(void* record, const DataNode& node, FieldReadContext& context) const {
    if (!node.isObject()) {
        context.Error("expected an object, got " + node.dump());
        return;
    }
    // The node's keys drive the loop, so fields the node leaves out keep the values they had. One
    // unknown key is reported and the rest are still read.
    for (const std::string& key : node.keys()) {
        const FieldInfo* field = FindField(key);
        // Entered before any error can be reported, so that the context knows which field it
        // concerns; each entry is matched by the LeaveField below.
        context.EnterField(key);
        if (field == nullptr) {
            if (!context.ignoresUnknownFields()) {
                context.Error("unknown field");
            }
        } else {
            field->read(record, node.member(key), context);
        }
        context.LeaveField();
    }
}

void RecordInfo::Write(const void* record, DataWriter& out) const {
    out.SetObject();
    for (const FieldInfo& field : fields) {
        // Properties and fields whose type can't be written have no write function and are left
        // out.
        if (field.write) {
            DataWriter member = out.Member(field.name);
            field.write(record, member);
        }
    }
}

void RecordInfo::Copy(void* to, const void* from, const CloneContext& context) const {
    for (const FieldInfo& field : fields) {
        field.copy(to, from, context);
    }
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
        // Types are compared by address, which works because each registered type has one
        // TypeInfo.
        if (type == &other) {
            return true;
        }
    }
    return false;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
        if (type->name_ == typeName || type->fullName_ == typeName) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    // Abstract types and those without a usable default constructor have no factory and give null.
    return factory_ ? factory_() : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The type's own fields are searched before its base's, so a field of the same name hides the
    // inherited one.
    for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
        if (const FieldInfo* field = type->record_.FindField(fieldName)) {
            return field;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    int id = TypeRegistry::OperationId(operationName);
    // An id of -1 means that no registered type has an operation of that name, which spares the
    // table search.
    return id < 0 ? nullptr : FindOperation(id);
}

const OperationInfo* TypeInfo::FindOperation(int operationId) const {
    // The table is built at the first lookup and kept, so operations added to the type or its
    // bases afterwards wouldn't be found.
    if (!operationTableBuilt_) {
        // Own operations first, so that a type's own form hides the one of its base.
        for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
            for (const OperationInfo& operation : type->operations_) {
                int id = TypeRegistry::OperationId(operation.name);
                bool known = std::any_of(operationTable_.begin(), operationTable_.end(),
                                         [id](const auto& entry) { return entry.first == id; });
                if (!known) {
                    operationTable_.emplace_back(id, &operation);
                }
            }
        }
        // Sorting waits until the chain has been walked, because the hiding rule depends on the
        // order of insertion; the binary search below then needs the ids in order.
        std::sort(operationTable_.begin(), operationTable_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        operationTableBuilt_ = true;
    }
    auto found = std::lower_bound(operationTable_.begin(), operationTable_.end(), operationId,
                                  [](const auto& entry, int id) { return entry.first < id; });
    return found != operationTable_.end() && found->first == operationId ? found->second : nullptr;
}

void TypeInfo::CopyFields(Component& to, const Component& from, const CloneContext& context) const {
    // Base fields are copied first, so the setters of a derived type's properties run with the
    // inherited state in place.
    if (base_ != nullptr) {
        base_->CopyFields(to, from, context);
    }
    record_.Copy(&to, &from, context);
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) {
    Registry& registry = Types();
    std::string key(typeName);
    // Full names win: a plain name is tried only when no full name matches.
    if (auto found = registry.byFullName.find(key); found != registry.byFullName.end()) {
        return found->second;
    }
    if (auto found = registry.byName.find(key); found != registry.byName.end()) {
        return found->second;
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const TypeInfo& type : Types().types) {
        all.push_back(&type);
    }
    return all;
}

int TypeRegistry::OperationId(std::string_view operationName) {
    Registry& registry = Types();
    auto found = registry.operationIds.find(std::string(operationName));
    return found == registry.operationIds.end() ? -1 : found->second;
}

int TypeRegistry::InternOperation(std::string_view operationName) {
    Registry& registry = Types();
    // emplace leaves a known name's id alone; a new name gets the current count, so ids run 0, 1,
    // 2 and so on.
    auto [entry, added] =
        registry.operationIds.emplace(std::string(operationName), static_cast<int>(registry.operationIds.size()));
    return entry->second;
}

TypeInfo& TypeRegistry::Add(std::string_view name, std::string_view fullName, const TypeInfo* base) {
    Registry& registry = Types();
    TypeInfo& info = registry.types.emplace_back();
    info.name_ = name;
    info.fullName_ = fullName;
    info.base_ = base;
    // On a clash the first type keeps the name, and the second is still added to the list of
    // types.
    if (!registry.byFullName.emplace(info.fullName_, &info).second) {
        Debug::LogError("Two component types are named " + info.fullName_);
    }
    // A plain name shared by two types answers with the first; the full name tells them apart.
    registry.byName.emplace(info.name_, &info);
    return info;
}

const TypeInfo& TypeRegistry::RegisterRoot() {
    // The root has no base, and that null ends the walks up the chain.
    return Add("Component", "Component", nullptr);
}

namespace detail {

void ReportBadArgument(const std::string& operation, const Value& value) {
    Debug::LogError("The operation " + operation + " can't take the argument " + value.ToString());
}

} // namespace detail

} // namespace engine
