// Small vector and colour helpers of the battle.
#pragma once

#include "engine/math/color.h"

namespace Drevolt {

struct DistanceTool {
    /// How far `a` reaches along `onto`: 1 at its tip, 0 when `onto` is zero.
    static float Zoom(Vec3 a, Vec3 onto) { return LengthSquared(onto) > 0 ? Dot(a, onto) / LengthSquared(onto) : 0; }
    /// The parameter of the point of a line that is nearest to `point`.
    static float LVCT(Vec3 origin, Vec3 direction, Vec3 point) { return Zoom(point - origin, direction); }
    /// The point of a line that is nearest to `point`.
    static Vec3 LVC(Vec3 origin, Vec3 direction, Vec3 point) {
        return origin + direction * LVCT(origin, direction, point);
    }
    /// The point of the segment from `a` to `b` that is nearest to `point`.
    static Vec3 LSVC(Vec3 a, Vec3 b, Vec3 point) { return Lerp(a, b, Zoom(point - a, b - a)); }

    struct RFT {
        /// The turn from one bearing to another in radians, 0..2 pi.
        static float execute(float origin, float target) {
            const float turn = DeltaAngle(origin, target);
            return turn < 0 ? turn + 2 * kPi : turn;
        }
    };
};

struct Utility {
    static Vec3 SetVyZero(Vec3 v) { return Flat(v); }
    static Vec2 reomveVy(Vec3 v) { return {v.x, v.z}; } ///< as seen from above
    static float Atan2yx(Vec2 v) { return std::atan2(v.y, v.x); }
};

struct PresetColors {
    static Color GetPreset(int team) {
        return team == 0 ? Color{0, 0, 1, 1} : team == 1 ? Color{1, 0, 0, 1} : Color{0.75f, 0.75f, 0.75f, 1};
    }
};

} // namespace Drevolt
