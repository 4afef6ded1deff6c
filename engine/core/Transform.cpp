/*
 * Keeps each transform's place as local position, rotation and scale, and works out world values
 * on demand by walking up the parent links. Nothing is cached, so a world read costs more the
 * deeper the transform lies, and a moved parent needs no message to its children. World setters
 * convert into the parent's space and end in the local setters, which raise hasChanged. The parent
 * link and the parent's child list are changed together, in AttachChild and DetachChild, so that
 * the two agree.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

ENGINE_COMPONENT_DEFINE(Transform, Component)

void Transform::Describe(TypeBuilder<Transform>& t) {
    // Loading and cloning go through the setters, so a rotation is normalized and hasChanged is
    // raised as for any other change.
    t.property("position", &Transform::localPosition, &Transform::setLocalPosition)
        .property("rotation", &Transform::localRotation, &Transform::setLocalRotation)
        .property("scale", &Transform::localScale, &Transform::setLocalScale);
}

namespace {
// Never destroyed: transforms still alive when the program ends are freed into it.
BlockPool& Pool() {
    static BlockPool& pool = *new BlockPool(sizeof(Transform));
    return pool;
}
} // namespace

void* Transform::operator new(std::size_t size) {
    // A derived transform inherits this operator but asks for its own size, and a larger one
    // wouldn't fit a pool block. Operator delete makes the same test, so that a block goes back
    // where it came from.
    return size == sizeof(Transform) ? Pool().Allocate() : ::operator new(size);
}

void Transform::operator delete(void* block, std::size_t size) {
    if (size == sizeof(Transform)) {
        Pool().Free(block);
        return;
    }
    ::operator delete(block);
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return true;
    }
    // A cycle would make every walk up the parent links endless, so it is refused before anything
    // is touched.
    if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        Debug::LogError("Can't make " + parent->name() + " the parent of " + name() +
                        ": a transform can't be its own ancestor");
        return false;
    }
    // The world values must be read while the old parent is still linked; after the detach they
    // would be worked out without it.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        parent_->DetachChild(this);
    }
    if (parent != nullptr) {
        parent->AttachChild(this, parent->childCount());
        // A child lives in the same scene as its parent; a transform that becomes a root stays in
        // the scene it was in.
        World::Get().MoveToScene(*gameObject(), parent->gameObject()->scene());
    }
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is 0 no local value can restore the world scale, so the world value itself is kept
        // rather than dividing by zero.
        Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3(1);
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    // Raised here too because, without worldPositionStays, the local values are untouched and no
    // setter ran, yet the world place may have moved.
    hasChanged = true;
    OnTransformParentChanged(worldPositionStays);
    // While the world is building, the active state isn't refreshed here. Otherwise a root counts
    // as having an active parent.
    if (!World::Get().building()) {
        gameObject()->RefreshActiveInHierarchy(parent == nullptr || parent->gameObject()->activeInHierarchy());
    }
    return true;
}

void Transform::AttachChild(Transform* child, int index) {
    // Out-of-range indices go to the nearest end instead of failing; SetAsLastSibling depends on
    // this.
    index = std::clamp(index, 0, childCount());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    OnTransformChildrenChanged();
}

void Transform::DetachChild(Transform* child) {
    std::erase(children_, child);
    child->parent_ = nullptr;
    OnTransformChildrenChanged();
}

Transform* Transform::root() const {
    const Transform* transform = this;
    while (transform->parent_ != nullptr) {
        transform = transform->parent_;
    }
    return const_cast<Transform*>(transform);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index));
    }
    return children_[index];
}

Transform* Transform::Find(std::string_view name) const {
    const Transform* current = this;
    // Each round takes one name off the path: "Panel/Button" looks for "Panel" here, then for
    // "Button" below it. The first child with a matching name is followed, and a failure further
    // down doesn't go back to try a sibling of the same name. An empty path gives null.
    while (current != nullptr && !name.empty()) {
        std::size_t slash = name.find('/');
        std::string_view part = name.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk begins at this transform, so a transform counts as a child of itself.
    for (const Transform* transform = this; transform != nullptr; transform = transform->parent_) {
        if (transform == ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        auto found = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(found - parent_->children_.begin());
    }
    // Roots have no parent list to look in, so the index is the count of live roots of the same
    // scene that come earlier in the world's object list.
    int index = 0;
    for (const auto& object : World::Get().objects()) {
        if (!object || object->destroyed() || object->transform()->parent_ != nullptr ||
            !(object->scene() == gameObject()->scene())) {
            continue;
        }
        if (object->transform() == this) {
            return index;
        }
        ++index;
    }
    return index;
}

void Transform::SetSiblingIndex(int index) {
    // The order of roots follows the world's object list, so for a root this does nothing.
    if (parent_ == nullptr) {
        return;
    }
    Transform* parent = parent_;
    parent->DetachChild(this);
    // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C.
    parent->AttachChild(this, index);
}

void Transform::SetAsLastSibling() {
    // With three children this passes 3, which the clamp brings to 2 once this one is detached.
    SetSiblingIndex(parent_ != nullptr ? parent_->childCount() : 0);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs a copy to walk.
    std::vector<Transform*> children = children_;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

void Transform::setLocalPosition(Vector3 position) {
    localPosition_ = position;
    hasChanged = true;
}

void Transform::setLocalRotation(Quaternion rotation) {
    localRotation_ = Rotation::Normalize(rotation);
    hasChanged = true;
}

Vector3 Transform::localEulerAngles() const {
    return Rotation::EulerAngles(localRotation_);
}
void Transform::setLocalEulerAngles(Vector3 degrees) {
    setLocalRotation(Rotation::Euler(degrees));
}

void Transform::setLocalScale(Vector3 scale) {
    localScale_ = scale;
    hasChanged = true;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Translation times rotation times scale, written out: the same numbers without two matrix products.
    Matrix4x4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation matrix applies the scale first, along the transform's
    // own axes.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vector4(localPosition_, 1);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 position) {
    setLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    // Normalizing at each level keeps rounding errors from growing down a deep hierarchy.
    return parent_ != nullptr ? Rotation::Normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    setLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    return Rotation::EulerAngles(rotation());
}
void Transform::setEulerAngles(Vector3 degrees) {
    setRotation(Rotation::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
void Transform::setForward(Vector3 direction) {
    setRotation(Rotation::LookRotation(direction));
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // The fourth component decides whether the translation counts: 1 for points here, 0 for
    // vectors below.
    return Vector3(localToWorldMatrix() * Vector4(point, 1));
}
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1));
}
Vector3 Transform::TransformDirection(Vector3 direction) const {
    return rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(Vector3 vector) const {
    return Vector3(localToWorldMatrix() * Vector4(vector, 0));
}
Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return Vector3(worldToLocalMatrix() * Vector4(vector, 0));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target != nullptr) {
        LookAt(target->position(), worldUp);
    }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // This compares a squared length: a target closer than a millionth of a unit gives no usable
    // direction, and the rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    setRotation(Rotation::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion turn = Rotation::Euler(eulers);
    if (relativeTo == Space::Self) {
        // A turn multiplied on the right is taken about the transform's own axes.
        setLocalRotation(localRotation_ * turn);
    } else {
        Quaternion current = rotation();
        // The product reduces to turn * current, which turns about the world's axes.
        setRotation(current * (glm::inverse(current) * turn * current));
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    setRotation(Rotation::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Rotation::AngleAxis(degrees, axis);
    // The offset from the point is turned and added back: at (1, 0, 0), 90 degrees about +y around
    // the origin leads to (0, 0, -1). The rotation then gets the same turn, so the object keeps
    // the same side towards the point.
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    setPosition(position() + (relativeTo != nullptr ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::CopyLocalStateTo(Transform& other) const {
    // The fields are written directly, so the other transform's hasChanged isn't raised.
    other.localPosition_ = localPosition_;
    other.localRotation_ = localRotation_;
    other.localScale_ = localScale_;
}

} // namespace engine
