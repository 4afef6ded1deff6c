/*
 * Picks the object a reference stands for, and reads numbers, colours and rotations from data
 * nodes. The colour and rotation readers fill a local array through ReadFloats and assign the
 * field only on success, so bad data is reported and the field keeps its old value.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"

namespace engine::detail {

Object* ReferenceFor(Object* target, const TypeInfo* wanted) {
    if (target == nullptr) {
        return nullptr;
    }
    auto* component = dynamic_cast<Component*>(target);
    auto* gameObject = component != nullptr ? component->gameObject() : dynamic_cast<GameObject*>(target);
    if (wanted == nullptr) {
        // A game object, or a field of some other kind that takes what it is given.
        return component != nullptr && gameObject != nullptr ? static_cast<Object*>(gameObject) : target;
    }
    // The named component wins over its siblings, so with two of the same type the reference keeps
    // the one it names. Otherwise the first match on the same object is taken.
    if (component != nullptr && component->GetType().IsA(*wanted)) {
        return component;
    }
    if (gameObject == nullptr) {
        return nullptr;
    }
    for (const auto& each : gameObject->components()) {
        if (each->GetType().IsA(*wanted)) {
            return each.get();
        }
    }
    return nullptr;
}

bool ReadNumber(const DataNode& node, double& out, FieldReadContext& context) {
    if (node.isNumber()) {
        out = node.asNumber();
        return true;
    }
    // A boolean counts as 1 or 0 here, while ReadFloats refuses one inside a list.
    if (node.isBool()) {
        out = node.asBool() ? 1 : 0;
        return true;
    }
    context.Error("expected a number, got " + node.dump());
    return false;
}

bool ReadFloats(const DataNode& node, float* out, std::size_t count, FieldReadContext& context) {
    if (!node.isArray() || node.size() != count) {
        context.Error("expected a list of " + std::to_string(count) + " numbers, got " + node.dump());
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // A bad element can leave earlier ones already written: [1, "a", 3] sets out[0] and then
        // fails, so callers must ignore the buffer on false.
        if (!node[i].isNumber()) {
            context.Error("expected a list of numbers, got " + node.dump());
            return false;
        }
        out[i] = static_cast<float>(node[i].asNumber());
    }
    return true;
}

} // namespace engine::detail

namespace engine {

void FieldCodec<Color>::Read(Color& field, const DataNode& node, FieldReadContext& context) {
    float values[4] = {0, 0, 0, 1};
    // Three values mean an opaque colour with alpha 1; any length other than three or four is
    // reported by the call below.
    if (node.isArray() && node.size() == 3) {
        if (detail::ReadFloats(node, values, 3, context)) {
            field = {values[0], values[1], values[2], 1};
        }
        return;
    }
    if (detail::ReadFloats(node, values, 4, context)) {
        field = {values[0], values[1], values[2], values[3]};
    }
}

void FieldCodec<Quaternion>::Read(Quaternion& field, const DataNode& node, FieldReadContext& context) {
    float values[4] = {0, 0, 0, 1};
    if (node.isArray() && node.size() == 3) {
        if (detail::ReadFloats(node, values, 3, context)) {
            field = Rotation::Euler(values[0], values[1], values[2]);
        }
        return;
    }
    if (detail::ReadFloats(node, values, 4, context)) {
        // The data order is x, y, z, w but the constructor takes w first, so [0, 0, 0, 1] passes
        // 1, 0, 0, 0.
        field = Rotation::Normalize(Quaternion(values[3], values[0], values[1], values[2]));
    }
}

} // namespace engine
