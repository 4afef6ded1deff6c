/*
 * Turns a type's Describe into tables of type-erased functions, by which fields can be read,
 * copied and written, and operations called, without knowing the type. Record types get their
 * table at first use through RecordOf; component types get theirs in TypeRegistry::Register, which
 * also notes the frame calls they override. The component macros tie this together: a static
 * member calls StaticType when the program starts, and StaticType registers the type once. The
 * stored functions take void pointers or a plain Component, so whoever calls one must pass an
 * object of the type it was made for.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

// The means to describe component and record types: field and operation builders and ENGINE_COMPONENT.

namespace engine {

class Behaviour;
class Collider;
class Collision;
class Coroutine;

namespace detail {

// Logs the refused value; the operation itself isn't run.
void ReportBadArgument(const std::string& operation, const Value& value);
// Coroutine is only declared in this header, so a source file that registers an operation
// returning one needs its full definition.
void StartCoroutineFrom(Component& owner, Coroutine&& routine);

// Left undefined on purpose of matching: just member functions with exactly one parameter have a
// type here, so registering an operation with two fails to compile.
template <class T> struct MemberArgument;
template <class R, class C, class A> struct MemberArgument<R (C::*)(A)> { using type = A; };
// Const member functions are a different pointer type and need their own match.
template <class R, class C, class A> struct MemberArgument<R (C::*)(A) const> { using type = A; };

// Converts the value to the parameter's type, then calls the member. MakeInvoker comes here only
// for members that can't be called without an argument.
template <class Owner, class Member>
void CallWithArgument(const std::string& name, Member member, Owner& owner, const Value& value) {
    using Arg = typename MemberArgument<Member>::type;
    // References and const are stripped, so that a parameter of const std::string& gets a
    // std::string to refer to. The type must be default-constructible, since TryGet fills an
    // existing object.
    std::remove_cvref_t<Arg> argument{};
    // A value that doesn't convert is reported under the operation's name and the call is dropped.
    if (!value.TryGet(argument)) {
        ReportBadArgument(name, value);
        return;
    }
    using Result = std::invoke_result_t<Member, Owner&, Arg>;
    // A returned coroutine is handed to the owner to be started; dropping it like other results
    // would lose the routine. Results of other kinds are ignored.
    if constexpr (std::is_same_v<Result, Coroutine>) {
        StartCoroutineFrom(owner, std::invoke(member, owner, argument));
    } else {
        std::invoke(member, owner, argument);
    }
}

// Wraps a member function in one common signature, so that operations of different types and
// parameters fit in one table. The name is captured by value for error messages, because the
// builder moves its own copy away.
template <class Owner, class Member>
std::function<void(Component&, const Value&)> MakeInvoker(const std::string& name, Member member) {
    return [name, member](Component& component, const Value& value) {
        // The cast isn't checked at run time: the component must be an Owner or derive from it.
        Owner& owner = static_cast<Owner&>(component);
        // Decided at compile time: a member that needs no argument is called straight away, and
        // the value passed with the call is ignored.
        if constexpr (std::is_invocable_v<Member, Owner&>) {
            if constexpr (std::is_same_v<std::invoke_result_t<Member, Owner&>, Coroutine>) {
                StartCoroutineFrom(component, std::invoke(member, owner));
            } else {
                std::invoke(member, owner);
            }
        } else {
            CallWithArgument<Owner>(name, member, owner, value);
        }
    };
}

} // namespace detail

namespace detail {

// Recognises shared pointers of any element type, which the concept below counts among the values
// that can be set at once.
template <class T> struct IsSharedPointer : std::false_type {};
template <class T> struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

// Values whose reading never waits for a reference to resolve.
template <class F>
concept HoldsNoReferences = std::is_arithmetic_v<F> || std::is_enum_v<F> || IsSharedPointer<F>::value ||
    std::is_same_v<F, std::string> || std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
    std::is_same_v<F, Vector4> || std::is_same_v<F, Vector2Int> || std::is_same_v<F, Quaternion> ||
    std::is_same_v<F, Color> || std::is_same_v<F, Rect>;

// Reads a property's value through the file's context, setting the property again whenever a
// reference inside the value resolves.
class PropertyReadContext : public FieldReadContext, public std::enable_shared_from_this<PropertyReadContext> {
public:
    // The outer context is held by reference and must still exist when this one is used. apply is
    // the step that hands the finished value to the property's setter.
    PropertyReadContext(FieldReadContext& outer, std::function<void()> apply);
    void Error(std::string_view message) override;
    // Resolution may come long after the read, so the callback passed on keeps this object alive
    // and runs apply_ after each assignment.
    void ResolveReference(const DataNode& node, std::function<void(Object*)> assign) override;
    std::shared_ptr<Asset> LoadAsset(const std::type_info& type, const std::string& path) override;
    void EnterField(std::string_view name) override;
    void LeaveField() override;
    bool ignoresUnknownFields() const override;

private:
    // The remaining calls pass straight through to this context, so errors and field paths come
    // out as if no context lay in between.
    FieldReadContext& outer_;
    std::function<void()> apply_;
};

} // namespace detail

// Adds fields to a component type or a record type.
template <class Owner> class FieldBuilder {
public:
    // Holds the record by reference, so the record must outlive the builder; the functions added
    // to it don't refer to the builder.
    explicit FieldBuilder(RecordInfo& record) : record_(record) {}

    // Stores the member pointer in small functions that cast the void pointer back to Owner. C may
    // be a base of Owner, so inherited members can be described too.
    template <class F, class C> FieldBuilder& field(std::string name, F C::*member) {
        std::function<void(const void*, DataWriter&)> write;
        // A field type without a writer leaves this function empty, and RecordInfo::Write skips
        // the field.
        if constexpr (WritableField<F>) {
            write = [member](const void* owner, DataWriter& out) {
                FieldCodec<F>::Write(static_cast<const Owner*>(owner)->*member, out);
            };
        }
        record_.fields.push_back(FieldInfo{std::move(name),
                                           [member](void* owner, const DataNode& node, FieldReadContext& context) {
                                               FieldCodec<F>::Read(static_cast<Owner*>(owner)->*member, node, context);
                                           },
                                           [member](void* to, const void* from, const CloneContext& context) {
                                               // The codec, not a plain assignment, does the
                                               // copying, so each field type decides what a copy of
                                               // it means.
                                               FieldCodec<F>::Copy(static_cast<Owner*>(to)->*member,
                                                                   static_cast<const Owner*>(from)->*member, context);
                                           },
                                           std::move(write)});
        return *this;
    }

    // A field behind a getter and a setter, for state whose change has effects.
    template <class Getter, class Setter> FieldBuilder& property(std::string name, Getter getter, Setter setter) {
        using F = std::remove_cvref_t<std::invoke_result_t<Getter, const Owner&>>;
        // The entry's last part, the write function, is left empty, so properties are read and
        // cloned but not written out.
        record_.fields.push_back(
            FieldInfo{std::move(name),
                      [getter, setter](void* owner, const DataNode& node, FieldReadContext& context) {
                          Owner& self = *static_cast<Owner*>(owner);
                          if constexpr (detail::HoldsNoReferences<F>) {
                              // Reading starts from the present value rather than a default one,
                              // so whatever the codec leaves alone keeps its setting.
                              F value = std::invoke(getter, std::as_const(self));
                              FieldCodec<F>::Read(value, node, context);
                              // The setter runs once after the read, so its effects happen a
                              // single time with the whole value.
                              std::invoke(setter, self, value);
                          } else {
                              // References resolve once the whole file is read: the value lives until then,
                              // and each one that resolves sets the property again.
                              auto value = std::make_shared<F>(std::invoke(getter, std::as_const(self)));
                              // The callback shares ownership of the value but refers to the owner
                              // directly, so the owner must still be alive whenever a reference
                              // resolves. The reader is shared as well, because pending callbacks
                              // hold on to it after this function returns.
                              auto reader = std::make_shared<detail::PropertyReadContext>(
                                  context, [&self, value, setter] { std::invoke(setter, self, *value); });
                              FieldCodec<F>::Read(*value, node, *reader);
                              // Set once right away, so that the parts without references take
                              // effect even if nothing resolves later.
                              std::invoke(setter, self, *value);
                          }
                      },
                      [getter, setter](void* to, const void* from, const CloneContext& context) {
                          // The copy is made in a fresh value, which needs a default constructor,
                          // and reaches the target through its setter, so the effects of a change
                          // happen on the clone as well.
                          F value{};
                          FieldCodec<F>::Copy(value, std::invoke(getter, *static_cast<const Owner*>(from)), context);
                          std::invoke(setter, *static_cast<Owner*>(to), value);
                      },
                      {}});
        return *this;
    }

protected:
    // Protected so that the derived builders can reach the same record.
    RecordInfo& record_;
};

// Adds nothing to the field builder but a name of its own, the type that a record's Describe
// receives.
template <class T> class RecordBuilder : public FieldBuilder<T> {
public:
    using FieldBuilder<T>::FieldBuilder;
};

// The description of a record type, made once from its Describe.
template <DescribedRecord T> const RecordInfo& RecordOf() {
    // The static's initialiser runs once, even with several threads, and the lambda finishes the
    // record before anyone sees it. Nested records are looked up when a field function runs, not
    // while describing, so a record may hold a shared pointer to its own type.
    static const RecordInfo info = [] {
        RecordInfo record;
        RecordBuilder<T> builder(record);
        T::Describe(builder);
        return record;
    }();
    return info;
}

// Makes a described record usable as a field itself, so records nest: reading the outer field
// reads the inner one's fields by name.
template <DescribedRecord T> struct FieldCodec<T> {
    static void Read(T& field, const DataNode& node, FieldReadContext& context) {
        // The existing record is filled in place, so inner fields that the node leaves out keep
        // their values.
        RecordOf<T>().Read(&field, node, context);
    }
    static void Copy(T& to, const T& from, const CloneContext& context) { RecordOf<T>().Copy(&to, &from, context); }
    static void Write(const T& field, DataWriter& out) { RecordOf<T>().Write(&field, out); }
};

// A described record held by a shared pointer: null, or an object of the record's fields.
template <DescribedRecord T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<!std::is_base_of_v<Asset, T>>> {
    // Assets are shut out by the condition above, since a shared pointer to one isn't a record to
    // be spelled out field by field.
    static void Read(std::shared_ptr<T>& field, const DataNode& node, FieldReadContext& context) {
        // An explicit null empties the pointer; without this it would reach RecordInfo::Read,
        // which reports anything but an object as an error.
        if (node.isNull()) {
            field.reset();
            return;
        }
        // A new record replaces the old one, so other holders of the old pointer see no change,
        // and fields missing from the node have the defaults of T.
        field = std::make_shared<T>();
        RecordOf<T>().Read(field.get(), node, context);
    }
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, const CloneContext&) {
        // The clone gets a record of its own through the copy constructor of T, so that setting a
        // field in one doesn't change the other.
        to = from ? std::make_shared<T>(*from) : nullptr;
    }
    static void Write(const std::shared_ptr<T>& field, DataWriter& out) {
        if (!field) {
            // Null is written out explicitly, and Read turns it back into an empty pointer.
            out.SetNull();
            return;
        }
        RecordOf<T>().Write(field.get(), out);
    }
};

// Adds operations to the field builder for component types. Its field and property hide the
// inherited ones only to return a TypeBuilder, so that op can still follow them in a chain of
// calls.
template <class T> class TypeBuilder : public FieldBuilder<T> {
public:
    // The fields go into the type's own record; inherited fields stay in the base's record and are
    // found through the base link.
    explicit TypeBuilder(TypeInfo& info) : FieldBuilder<T>(info.record_), info_(info) {}

    template <class Member> TypeBuilder& op(std::string name, Member member) {
        // The name must have its id before any lookup, because FindOperation builds its table from
        // the ids of registered names.
        TypeRegistry::InternOperation(name);
        // True when the member can't be called on the object alone. A member whose one parameter
        // is required gives true; one without parameters gives false.
        bool takesArgument = !std::is_invocable_v<Member, T&>;
        // Made before the name is moved into the table entry, since the invoker takes a copy of
        // it.
        auto invoke = detail::MakeInvoker<T>(name, member);
        info_.operations_.push_back(OperationInfo{std::move(name), takesArgument, std::move(invoke)});
        return *this;
    }
    template <class F, class C> TypeBuilder& field(std::string name, F C::*member) {
        FieldBuilder<T>::field(std::move(name), member);
        return *this;
    }
    template <class Getter, class Setter> TypeBuilder& property(std::string name, Getter getter, Setter setter) {
        FieldBuilder<T>::property(std::move(name), getter, setter);
        return *this;
    }

private:
    TypeInfo& info_;
};

// Fills in one TypeInfo: name and base link first, then the factory, the hooks and the described
// members. The macros call it from a static's initialiser, so it runs once for each type.
template <class T, class Base, class Describe>
const TypeInfo& TypeRegistry::Register(std::string_view name, std::string_view fullName, FrameHooks hooks,
                                       Describe describe) {
    // Asking the base for its type registers it first if it hasn't been yet, so the link is valid
    // whatever order the static initialisers of different files run in.
    const TypeInfo& base = Base::StaticType();
    TypeInfo& info = Add(name, fullName, &base);
    // Abstract types can't be made, and some have no public default constructor; they keep an
    // empty factory, for which TypeInfo::Create returns null. The test keeps such types from
    // failing to compile here.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.factory_ = [] { return std::unique_ptr<Component>(new T()); };
    }
    info.hooks_ = hooks;
    TypeBuilder<T> builder(info);
    // Describe adds straight to the registered info through the builder, which isn't needed
    // afterwards.
    describe(builder);
    return info;
}

} // namespace engine

// The frame calls a type overrides, and its Describe; evaluated inside the class, so private
// overrides count too.
#define ENGINE_DETAIL_HOOK(U, hook)                                                                                    \
    if constexpr (requires { &U::hook; }) {                                                                            \
        if constexpr (!std::is_same_v<decltype(&U::hook), void (::engine::Behaviour::*)()>) {                          \
            result = true;                                                                                             \
        }                                                                                                              \
    }

// A behaviour's call with an argument: overridden, or overloaded (which hides the pointer, so counts).
#define ENGINE_DETAIL_CALL_HOOK(U, hook, Pointer)                                                                      \
    if constexpr (requires { &U::hook; }) {                                                                            \
        if constexpr (!std::is_same_v<decltype(&U::hook), Pointer>) {                                                  \
            result = true;                                                                                             \
        }                                                                                                              \
    } else if constexpr (std::is_base_of_v<::engine::Behaviour, U>) {                                                  \
        result = true;                                                                                                 \
    }

// The pointer type is the one Behaviour declares: a type that only inherits the call yields
// exactly that pointer and doesn't count, while an override yields a pointer to a member of the
// overriding class.
#define ENGINE_DETAIL_TRIGGER_HOOK(U, hook)                                                                            \
    ENGINE_DETAIL_CALL_HOOK(U, hook, void (::engine::Behaviour::*)(::engine::Collider*))
// Same test for contacts, whose calls take a const Collision reference instead of a Collider
// pointer.
#define ENGINE_DETAIL_COLLISION_HOOK(U, hook)                                                                          \
    ENGINE_DETAIL_CALL_HOOK(U, hook, void (::engine::Behaviour::*)(const ::engine::Collision&))

// Works out which frame calls a type overrides. A class with its own Update gives &U::Update the
// type of a member of that class, not of Behaviour, so update is set; an override inherited from a
// class in between counts as well. The three trigger calls share one flag, as do the three
// collision calls: overriding OnTriggerExit alone sets triggerCalls and leaves collisionCalls as
// it was. The lambda is a template because a requires test or a constexpr branch can quietly fail
// only when it depends on a template parameter.
#define ENGINE_DETAIL_HOOKS(Type)                                                                                      \
    []<class U>() {                                                                                                    \
        ::engine::FrameHooks hooks;                                                                                    \
        {                                                                                                              \
            bool& result = hooks.update;                                                                               \
            ENGINE_DETAIL_HOOK(U, Update)                                                                              \
        }                                                                                                              \
        {                                                                                                              \
            bool& result = hooks.lateUpdate;                                                                           \
            ENGINE_DETAIL_HOOK(U, LateUpdate)                                                                          \
        }                                                                                                              \
        {                                                                                                              \
            bool& result = hooks.fixedUpdate;                                                                          \
            ENGINE_DETAIL_HOOK(U, FixedUpdate)                                                                         \
        }                                                                                                              \
        {                                                                                                              \
            bool& result = hooks.onGui;                                                                                \
            ENGINE_DETAIL_HOOK(U, OnGUI)                                                                               \
        }                                                                                                              \
        {                                                                                                              \
            bool& result = hooks.triggerCalls;                                                                         \
            ENGINE_DETAIL_TRIGGER_HOOK(U, OnTriggerEnter)                                                              \
            ENGINE_DETAIL_TRIGGER_HOOK(U, OnTriggerStay)                                                               \
            ENGINE_DETAIL_TRIGGER_HOOK(U, OnTriggerExit)                                                               \
        }                                                                                                              \
        {                                                                                                              \
            bool& result = hooks.collisionCalls;                                                                       \
            ENGINE_DETAIL_COLLISION_HOOK(U, OnCollisionEnter)                                                          \
            ENGINE_DETAIL_COLLISION_HOOK(U, OnCollisionStay)                                                           \
            ENGINE_DETAIL_COLLISION_HOOK(U, OnCollisionExit)                                                           \
        }                                                                                                              \
        return hooks;                                                                                                  \
    }.template operator()<Type>()

// The registration of a type, made once: its hooks and its Describe, if it has one.
#define ENGINE_DETAIL_REGISTER(Type, Base, FullName)                                                                   \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Register<Type, Base>(                              \
        #Type, FullName, ENGINE_DETAIL_HOOKS(Type), []<class U = Type>(::engine::TypeBuilder<U> & builder) {           \
            if constexpr (requires { U::Describe(builder); }) {                                                        \
                U::Describe(builder);                                                                                  \
            }                                                                                                          \
        });                                                                                                            \
    return info;

// Declares a component type with its base; the type registers itself when the program starts.
#define ENGINE_COMPONENT_NAMED(Type, Base, FullName)                                                                   \
public:                                                                                                                \
    using Super = Base;                                                                                                \
    static const ::engine::TypeInfo& StaticType() {                                                                    \
        ENGINE_DETAIL_REGISTER(Type, Base, FullName)                                                                   \
    }                                                                                                                  \
    const ::engine::TypeInfo& GetType() const override {                                                               \
        return StaticType();                                                                                           \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static inline const ::engine::TypeInfo& typeRegistration_ = StaticType();                                          \
                                                                                                                       \
public:

// The full name is the plain name as written here. Two types that share it in different namespaces
// need ENGINE_COMPONENT_NAMED with distinct full names, or the registry reports a clash and finds
// only the first.
#define ENGINE_COMPONENT(Type, Base) ENGINE_COMPONENT_NAMED(Type, Base, #Type)

// Defines, in a source file, the registration of a type declared with ENGINE_COMPONENT_DECLARE.
#define ENGINE_COMPONENT_DEFINE(Type, Base)                                                                            \
    const ::engine::TypeInfo& Type::StaticType() {                                                                     \
        ENGINE_DETAIL_REGISTER(Type, Base, #Type)                                                                      \
    }                                                                                                                  \
    const ::engine::TypeInfo& Type::GetType() const {                                                                  \
        return StaticType();                                                                                           \
    }                                                                                                                  \
    const ::engine::TypeInfo& Type::typeRegistration_ = Type::StaticType();
