#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a component type is, without the means to describe one (engine/core/TypeInfo.h): enough for code that
// looks types up, compares them or calls operations by name, so that it does not compile the field readers.

namespace engine {

class CloneContext;
class Component;
class DataNode;
class DataWriter;
class FieldReadContext;
class Value;
template <class T> class TypeBuilder;

template <class T>
concept RegisteredType = requires {
    T::StaticType();
};

// A field that data files set and clones copy.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const DataNode&, FieldReadContext&)> read;
    std::function<void(void* to, const void* from, const CloneContext&)> copy;
    // Empty for a field whose value cannot be written as data.
    std::function<void(const void* owner, DataWriter&)> write;
};

// An operation that messages, delayed calls, events and the event hub call by name.
struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const Value&)> invoke;
};

// The per-frame calls a behaviour type answers; the frame loop lists only those. The trigger and
// collision calls likewise: the contact reports call only the types that answer one of them.
struct FrameHooks {
    bool update = false;
    bool lateUpdate = false;
    bool fixedUpdate = false;
    bool onGui = false;
    bool triggerCalls = false;
    bool collisionCalls = false;
};

// The description of a plain record type whose fields data files set (a list item, a settings group).
class RecordInfo {
public:
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view name) const;
    void Read(void* record, const DataNode& node, FieldReadContext& context) const;
    void Copy(void* to, const void* from, const CloneContext& context) const;
    // An object of the writable fields, in the order they were described.
    void Write(const void* record, DataWriter& out) const;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    // The name with its namespace ("Orvane.Widget.UITween"); the plain name when it has none.
    const std::string& fullName() const { return fullName_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const;
    // True when this type or one of its bases has this plain or full name.
    bool IsA(std::string_view typeName) const;
    bool creatable() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> Create() const;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    const OperationInfo* FindOperation(int operationId) const;
    const std::vector<FieldInfo>& ownFields() const { return record_.fields; }
    const std::vector<OperationInfo>& ownOperations() const { return operations_; }
    const FrameHooks& hooks() const { return hooks_; }

    // Copies the described fields of this type and its bases.
    void CopyFields(Component& to, const Component& from, const CloneContext& context) const;

private:
    friend class TypeRegistry;
    template <class T> friend class TypeBuilder;

    std::string name_;
    std::string fullName_;
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    RecordInfo record_;
    std::vector<OperationInfo> operations_;
    FrameHooks hooks_;
    // Operation ids of this type and its bases, sorted, built on first use.
    mutable std::vector<std::pair<int, const OperationInfo*>> operationTable_;
    mutable bool operationTableBuilt_ = false;
};

class TypeRegistry {
public:
    // By full name, then by plain name.
    static const TypeInfo* Find(std::string_view typeName);
    static std::vector<const TypeInfo*> All();
    // A small number for an operation name, shared by every type; -1 when no type has it.
    static int OperationId(std::string_view operationName);

    template <class T, class Base, class Describe>
    static const TypeInfo& Register(std::string_view name, std::string_view fullName, FrameHooks hooks,
                                    Describe describe);
    static const TypeInfo& RegisterRoot();

private:
    static TypeInfo& Add(std::string_view name, std::string_view fullName, const TypeInfo* base);
    static int InternOperation(std::string_view operationName);
    template <class T> friend class TypeBuilder;
};

} // namespace engine

// Declares a component type whose registration is defined in its source file with ENGINE_COMPONENT_DEFINE, so
// that its header needs no description machinery (for the engine types that nearly every file includes).
#define ENGINE_COMPONENT_DECLARE(Type, Base)                                                                           \
public:                                                                                                                \
    using Super = Base;                                                                                                \
    static const ::engine::TypeInfo& StaticType();                                                                     \
    const ::engine::TypeInfo& GetType() const override;                                                                \
                                                                                                                       \
private:                                                                                                               \
    static const ::engine::TypeInfo& typeRegistration_;                                                                \
                                                                                                                       \
public:
