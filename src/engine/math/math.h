// Vectors, rotations and the small functions on them. Space is left-handed (x right, y up, z forward), in metres and
// degrees. Every function here is total: degenerate input gives a defined result, never a NaN.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Drevolt {

// The build defines GLM_FORCE_CTOR_INIT: vectors start as zero, rotations and matrices as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Int3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kGravity{0, -9.81f, 0};
inline constexpr float kTinyLength = 1e-5f; ///< a vector this short has no direction

inline float Clamp(float value, float low, float high) { return std::max(low, std::min(value, high)); }
inline float Clamp01(float value) { return Clamp(value, 0, 1); }
inline float Sign(float value) { return value < 0 ? -1.0f : 1.0f; } ///< 1 for zero
/// Wraps into 0..length, for negative values too.
inline float Wrap(float value, float length) { return value - std::floor(value / length) * length; }
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
inline float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
/// The shortest turn from one angle to another, -180..180.
inline float DeltaAngle(float from, float to) {
    const float turn = Wrap(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}
inline float MoveTowards(float from, float to, float maxStep) { return from + Clamp(to - from, -maxStep, maxStep); }

inline float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec4 Lerp(Vec4 from, Vec4 to, float t) { return from + (to - from) * Clamp01(t); }

inline float Dot(Vec2 a, Vec2 b) { return glm::dot(a, b); }
inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline float Length(Vec2 v) { return glm::length(v); }
inline float Length(Vec3 v) { return glm::length(v); }
inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float DistanceSquared(Vec3 a, Vec3 b) { return LengthSquared(a - b); }
/// Zero for a vector too short to have a direction.
inline Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > kTinyLength ? v / length : Vec3{};
}
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > kTinyLength ? v / length : Vec2{};
}
/// The vector without its vertical part.
inline Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
inline Vec3 Reflect(Vec3 v, Vec3 unitNormal) { return v - 2 * Dot(v, unitNormal) * unitNormal; }
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);
float Angle(Vec3 a, Vec3 b);                  ///< 0..180; 0 when either is zero
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis); ///< -180..180

/// Applies z, then x, then y. Positive x pitches down, positive y turns right.
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z) { return FromEuler(Vec3{x, y, z}); }
Vec3 ToEuler(Quat rotation); ///< each angle in 0..360
Quat AroundAxis(float degrees, Vec3 axis);
/// The rotation whose z axis points along `forward`. The identity for zero; a plain pitch when parallel to `up`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat RotationBetween(Vec3 from, Vec3 to); ///< the shortest turn
inline Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }
float Angle(Quat a, Quat b);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

/// Smooth, repeatable noise in 0..1, with features about one unit wide.
float Noise(float x, float y);

/// A box along the world's axes. A new one is empty.
struct Bounds {
    Vec3 min{INFINITY};
    Vec3 max{-INFINITY};

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size / 2.0f, center + size / 2.0f}; }
    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) / 2.0f; }
    Vec3 Size() const { return max - min; }
    bool Contains(Vec3 point) const { return !IsEmpty() && glm::clamp(point, min, max) == point; }
    void Include(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    Bounds Transformed(const Mat4& matrix) const;
};

/// A rectangle on the screen or in a texture; y points up.
struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) / 2.0f; }
    Vec2 Size() const { return max - min; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

} // namespace Drevolt
