/*
 * Copies vectors, quaternions and transforms between the engine's types and Bullet's, component by
 * component, with no change of axes or units.
 */
#pragma once

#include "engine/physics/backend/Bullet.h"

#include "engine/core/Types.h"

namespace engine::physics {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    // The engine's constructor takes w first, while Bullet's takes it last.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace engine::physics
