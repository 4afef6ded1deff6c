#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Which sides of a character controller met something during its last move.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Any(CollisionFlags flags) {
    return flags != CollisionFlags::None;
}

// An upright capsule that game code moves with `Move`: it stops at what is solid, slides along it,
// climbs steps up to `stepOffset` and walks slopes up to `slopeLimit`. It pushes bodies that are not
// kinematic, enters triggers, and is met by rays; it is never pushed back by the simulation.
class CharacterController : public Collider {
    ENGINE_COMPONENT(CharacterController, Collider)
public:
    static void Describe(TypeBuilder<CharacterController>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);
    float height() const { return height_; }
    void setHeight(float height);
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Degrees.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float offset);
    // Moves shorter than this are not made.
    float minMoveDistance() const { return minMoveDistance_; }
    void setMinMoveDistance(float distance);

    // Moves by `motion` in world space, at once; the controller must be enabled and active.
    CollisionFlags Move(Vector3 motion);
    // Whether the last move ended standing on something.
    bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // What the last move made of it, per second of the frame it was made in.
    Vector3 velocity() const { return velocity_; }

protected:
    bool canBeTrigger() const override { return false; }

private:
    Vector3 center_{0, 0, 0};
    float height_ = 2;
    float radius_ = 0.5f;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
};

} // namespace engine
