// Between our vectors and Bullet's. The numbers are the same: nothing in Bullet depends on handedness.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/math.h"

namespace Drevolt {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline Bounds Grown(const Bounds& bounds, Vec3 margin) { return {bounds.min - margin, bounds.max + margin}; }

} // namespace Drevolt
