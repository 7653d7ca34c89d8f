// The part of the world that a view takes in.
#pragma once

#include <array>

#include "engine/math/math.h"

namespace Drevolt {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            planes_[axis * 2] = rows[3] + rows[axis];
            planes_[axis * 2 + 1] = rows[3] - rows[axis];
        }
    }

    /// May be true for a box that lies just outside a corner.
    bool Touches(const Bounds& box) const {
        if (box.IsEmpty())
            return false;
        const Vec3 center = box.Center(), reach = box.max - center;
        return std::ranges::all_of(planes_, [&](Vec4 plane) {
            return Dot(Vec3(plane), center) + Dot(glm::abs(Vec3(plane)), reach) + plane.w >= 0;
        });
    }

private:
    std::array<Vec4, 6> planes_;
};

inline float Distance(const Bounds& box, Vec3 point) { return Distance(glm::clamp(point, box.min, box.max), point); }

} // namespace Drevolt
