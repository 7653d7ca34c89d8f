/*
 * Holds the longer vector, rotation, noise and box functions, along with colour parsing and curve
 * evaluation. Most rotation code rests on `Normalized`, which gives zero for a vector without
 * direction; callers test for that zero and choose a fallback. Angles are in degrees at the
 * interface and in radians only inside. Nothing here keeps state, so equal arguments give equal
 * results.
 */
#include "engine/math/math.h"

#include <charconv>

#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace Drevolt {
namespace {

// The test against zero matters when `maxLength` is negative, as a zero vector would otherwise be
// divided by its own length. (3, 4) limited to 2.5 is scaled by 0.5 to (1.5, 2).
template <class Vector> Vector Shortened(Vector v, float maxLength) {
    const float length = Length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

// -90 becomes 270, while -0.00005 becomes 0.
float PositiveDegrees(float radians) {
    constexpr float kRoundingError = 1e-4f; // keeps a level object from reading 359.99999
    const float degrees = radians * kRadToDeg;
    return degrees < -kRoundingError ? degrees + 360 : std::max(degrees, 0.0f);
}

// Unsigned arithmetic wraps, so negative coordinates hash as well as positive ones. The low 16
// bits over 65535 give 0..1, both ends included.
float LatticeValue(int x, int y) {
    std::uint32_t hash = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    hash = (hash ^ hash >> 13) * 1274126177u;
    return float((hash ^ hash >> 16) & 0xFFFF) / 0xFFFF;
}

} // namespace

// When `onto` has no direction the result is zero, so `ProjectOnPlane` then returns `v` unchanged.
Vec3 Project(Vec3 v, Vec3 onto) {
    const Vec3 direction = Normalized(onto);
    return direction * Dot(v, direction);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
Vec3 ClampLength(Vec3 v, float maxLength) { return Shortened(v, maxLength); }
Vec2 ClampLength(Vec2 v, float maxLength) { return Shortened(v, maxLength); }

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    // Returning `to` itself makes the arrival exact, free of rounding.
    return Distance(from, to) <= maxStep ? to : from + ClampLength(to - from, maxStep);
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    return Distance(from, to) <= maxStep ? to : from + ClampLength(to - from, maxStep);
}

float Angle(Vec3 a, Vec3 b) {
    if (Length(a) <= kTinyLength || Length(b) <= kTinyLength)
        return 0;
    // Both arguments scale with the two lengths, so neither vector need be a unit. Unlike an arc
    // cosine, this stays precise near 0 and 180.
    return std::atan2(Length(Cross(a, b)), Dot(a, b)) * kRadToDeg;
}

// From forward to right about up is +90. Opposite vectors have no cross product, and `Sign` of
// zero is 1, so they give +180.
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) { return Angle(a, b) * Sign(Dot(axis, Cross(a, b))); }

Quat AroundAxis(float degrees, Vec3 axis) {
    const Vec3 direction = Normalized(axis);
    return direction == Vec3{} ? Quat{} : glm::angleAxis(degrees * kDegToRad, direction);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * kDegToRad;
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

// `level` is never negative, so pitch comes out in 0..90 or 270..360. A pitch of 120 returns as 60
// with yaw and roll half a turn further, which is the same rotation.
Vec3 ToEuler(Quat rotation) {
    const Vec3 right = rotation * kRight, up = rotation * kUp, forward = rotation * kForward;
    const float level = Length(Flat(forward));
    const float pitch = PositiveDegrees(std::atan2(-forward.y, level));
    if (level < 1e-4f) // straight up or down, yaw and roll are one turn
        return {pitch, PositiveDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, PositiveDegrees(std::atan2(forward.x, forward.z)), PositiveDegrees(std::atan2(right.y, up.y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3{})
        return {};
    // With `forward` parallel to `up` there is no sideways axis, hence the shortest turn instead.
    const Vec3 x = Normalized(Cross(Normalized(up), z));
    if (x == Vec3{})
        return RotationBetween(kForward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat RotationBetween(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    const Vec3 axis = Cross(a, b);
    if (Length(axis) > kTinyLength)
        return AroundAxis(Angle(a, b), axis);
    // The axis vanishes for equal and for opposite directions, and the dot product tells them
    // apart. Opposite ones need a half turn about some perpendicular axis; `kRight` supplies it
    // when `a` is too near the vertical for `kUp`.
    if (Dot(a, b) >= 0)
        return {};
    return AroundAxis(180, ProjectOnPlane(std::abs(a.y) < 0.9f ? kUp : kRight, a));
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    // A quaternion and its negative are the same rotation; the absolute value picks the turn of at
    // most 180.
    return 2 * std::atan2(Length(Vec3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * kRadToDeg;
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // Flipping the sign of `to` keeps the blend on the short way round.
    return glm::normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

float Noise(float x, float y) {
    // Rounding down, not towards zero, puts -0.3 in cell -1, so the pattern continues evenly
    // across zero.
    const int column = int(std::floor(x)), row = int(std::floor(y));
    const float across = SmoothStep(x - float(column));
    return Lerp(Lerp(LatticeValue(column, row), LatticeValue(column + 1, row), across),
                Lerp(LatticeValue(column, row + 1), LatticeValue(column + 1, row + 1), across),
                SmoothStep(y - float(row)));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty())
        return {};
    // Absolute matrix entries add up each axis's reach: a unit cube turned 45 degrees about y
    // becomes about 1.414 wide in x and z.
    const glm::mat3 spread(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
    return Around(Vec3(matrix * Vec4(Center(), 1)), spread * Size());
}

std::optional<Color> Color::Parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Stopping before the end means a character that is no hex digit. Eight digits fit 32 bits, so
    // overflow cannot occur.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end)
        return std::nullopt;
    return text.size() == 7 ? Hex(value) : Hex(value >> 8, float(value & 255) / 255);
}

float Curve::Evaluate(float x) const {
    if (keys_.empty())
        return 0;
    // Written as a negation so that a NaN also ends here.
    if (!(x > keys_.front().x))
        return keys_.front().y;
    if (x >= keys_.back().x)
        return keys_.back().y;
    std::size_t next = 1;
    // The check against the last key ends this loop in time. Of keys that share an x the last one
    // wins, so (1, 0) followed by (1, 5) is a step that gives 5 at x = 1.
    while (keys_[next].x <= x)
        ++next;
    const Vec2 from = keys_[next - 1], to = keys_[next];
    const float t = InverseLerp(from.x, to.x, x);
    if (!smooth_)
        return Lerp(from.y, to.y, t);
    // Together with the smooth step this is a cubic Hermite segment, which meets its neighbours at
    // the same slope.
    const float bend = t * (1 - t) * ((1 - t) * SlopeAt(next - 1) - t * SlopeAt(next));
    return Lerp(from.y, to.y, SmoothStep(t)) + bend * (to.x - from.x);
}

// The end keys are level, to join the flat parts outside. Inner keys take the slope between their
// neighbours; `Evaluate` asks only about the ends of a segment that has width, so `span.x` is not
// zero.
float Curve::SlopeAt(std::size_t key) const {
    if (key == 0 || key + 1 == keys_.size())
        return 0;
    const Vec2 span = keys_[key + 1] - keys_[key - 1];
    return span.y / span.x;
}

} // namespace Drevolt
