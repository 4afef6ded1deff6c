/*
 * Runs the calls that scenes bind to events, and reads and copies the data they are made of.
 * Reading stores the operation name and plain arguments at once, but leaves object references to
 * the context, which assigns them later. At call time the operation is looked up by name on the
 * target's type, so a wrong name shows up only then, as a logged error. Copying sends object
 * references through the clone context.
 */
#include "engine/core/Event.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

namespace detail {

// One counter serves the whole program, so listeners of different events get different ids; it is
// atomic, so threads may share it.
ListenerId NextListenerId() {
    static std::atomic<ListenerId> next{1};
    return next++;
}

void ReportListenerException(const std::exception& error) {
    Debug::LogException(error);
}

} // namespace detail

void PersistentCall::Call(const Value& eventArgument) const {
    Object* object = target.get();
    // An empty target is skipped without a message, unlike a missing operation.
    if (object == nullptr) {
        return;
    }
    Component* component = dynamic_cast<Component*>(object);
    if (component == nullptr) {
        // For a game object, the first component in its list that has the operation takes the
        // call; later ones are not tried.
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            for (const auto& each : gameObject->components()) {
                if (each->GetType().FindOperation(operation) != nullptr) {
                    component = each.get();
                    break;
                }
            }
        }
    }
    const OperationInfo* info = component != nullptr ? component->GetType().FindOperation(operation) : nullptr;
    if (info == nullptr) {
        Debug::LogError("The event's target " + object->name() + " has no operation " + operation);
        return;
    }
    try {
        info->invoke(*component, hasArgument ? argument : eventArgument);
    } catch (const std::exception& error) {
        Debug::LogException(error, component);
    }
}

void FieldCodec<Value>::Read(Value& field, const DataNode& node, FieldReadContext& context) {
    if (node.isNull()) {
        field = Value{};
    } else if (node.isBool()) {
        field = Value(node.asBool());
    } else if (node.isInteger()) {
        // Integers are also numbers, so they are tested first: 3 becomes an int and 3.5 a float.
        field = Value(static_cast<int>(node.asInteger()));
    } else if (node.isNumber()) {
        field = Value(static_cast<float>(node.asNumber()));
    } else if (node.isString()) {
        field = Value(node.asString());
    } else if (node.isObject() && node.has("ref")) {
        // The callback holds a reference to the field and may run after Read returns, so the field
        // must not move until then.
        context.ResolveReference(node, [&field](Object* target) { field = Value(target); });
    } else if (node.isArray() && node.size() >= 2 && node.size() <= 4) {
        float values[4] = {0, 0, 0, 0};
        if (!detail::ReadFloats(node, values, node.size(), context)) {
            return;
        }
        if (node.size() == 2) {
            field = Value(Vector2(values[0], values[1]));
        } else if (node.size() == 3) {
            field = Value(Vector3(values[0], values[1], values[2]));
        } else {
            field = Value(Vector4(values[0], values[1], values[2], values[3]));
        }
    } else {
        context.Error("expected a call argument, got " + node.dump());
    }
}

void FieldCodec<Value>::Copy(Value& to, const Value& from, const CloneContext& context) {
    if (auto* ref = std::get_if<Ref<Object>>(&from.storage())) {
        to = Value(context.Remap(ref->get()));
        return;
    }
    to = from;
}

void FieldCodec<PersistentCall>::Read(PersistentCall& field, const DataNode& node, FieldReadContext& context) {
    if (!node.isObject()) {
        context.Error("expected a call {\"target\", \"op\"}, got " + node.dump());
        return;
    }
    // Without "op" the node is invalid, which reads as null and clears the name without an error.
    FieldCodec<std::string>::Read(field.operation, node.member("op"), context);
    context.ResolveReference(node.member("target"), [&field](Object* target) { field.target = target; });
    // An explicit null is a valid node, so it counts as a constant argument and hides the event's
    // own; leaving the key out lets the event's argument through.
    if (DataNode argument = node.member("argument"); argument.valid()) {
        field.hasArgument = true;
        FieldCodec<Value>::Read(field.argument, argument, context);
    }
}

void FieldCodec<PersistentCall>::Copy(PersistentCall& to, const PersistentCall& from, const CloneContext& context) {
    to.target = context.Remap(from.target.get());
    to.operation = from.operation;
    to.hasArgument = from.hasArgument;
    FieldCodec<Value>::Copy(to.argument, from.argument, context);
}

} // namespace engine
