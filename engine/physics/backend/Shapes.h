#pragma once

#include "engine/core/Bounds.h"
#include "engine/physics/backend/Slots.h"

namespace engine::physics {

// Reads the collider's shape, scaled by `scale`, into the slot and makes the Bullet shape for it (none
// for wheels and empty meshes). The slot's earlier shape must have been retired.
void BuildShape(ColliderSlot& slot, Vector3 scale);
// Where the shape sits in the world: the slot's pose moved to the collider's centre. Character
// controllers stand upright whatever their object's rotation.
Vector3 ShapeCenter(const ColliderSlot& slot);
Quaternion ShapeRotation(const ColliderSlot& slot);
// The world box around the shape at the slot's pose.
Bounds WorldBounds(const ColliderSlot& slot);
// Cubic metres of a solid shape.
float Volume(const LocalShape& shape);

} // namespace engine::physics
