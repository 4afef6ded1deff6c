#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rotation.h"
#include "engine/core/Types.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
class Transform : public Component {
    ENGINE_COMPONENT_DECLARE(Transform, Component)
public:
    static void Describe(TypeBuilder<Transform>& t);

    // Plain transforms come from one pool in the order they are made, so that passes over many of them
    // (tweens, physics, drawing) stream; other transform kinds use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    Transform* parent() const { return parent_; }
    // Refuses, with an error, a parent that is this transform or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names below this transform ("Panel/Button").
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion rotation);
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale);

    Vector3 position() const;
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 degrees);
    // The world scale, ignoring any skew that rotated parents give.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const;
    void setForward(Vector3 direction);
    Vector3 right() const;
    Vector3 up() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void LookAt(const Transform* target, Vector3 worldUp = {0, 1, 0});
    void LookAt(Vector3 worldPosition, Vector3 worldUp = {0, 1, 0});
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, const Transform* relativeTo);

    // Set whenever position, rotation or scale change; cleared by whoever watches it. It lies right
    // before the local values, so that a change writes one cache line.
    bool hasChanged = true;

protected:
    // Lets derived transforms keep their own layout state when the parent changes; with
    // `worldPositionStays` the local position has already been set to keep the world position.
    virtual void OnTransformParentChanged(bool worldPositionStays) { (void)worldPositionStays; }
    // A child was added, removed or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}
    // Copies hierarchy-independent state onto a replacement transform of another kind.
    virtual void CopyLocalStateTo(Transform& other) const;

private:
    friend class GameObject;
    friend class World;
    void AttachChild(Transform* child, int index);
    void DetachChild(Transform* child);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine
