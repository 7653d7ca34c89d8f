/*
 * Every draw advances one 64-bit state through `Next`, so adding, removing or reordering draws
 * changes all later results for a seed.
 */
#include "engine/math/random.h"

namespace Drevolt {

// SplitMix64: the standard library's distributions differ between implementations, and a seed must not.
std::uint64_t Generator::Next() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

// The top 24 bits are as many as a float holds exactly.
float Generator::Value() { return float(Next() >> 40) / 0xFFFFFF; }

int Generator::Index(int low, int high) { return high <= low ? low : low + int(Next() % std::uint64_t(high - low)); }

// Points outside are redrawn, which keeps the spread even but makes the number of draws vary.
// Braces fix the order: x first.
Vec2 Generator::InUnitCircle() {
    while (true)
        if (const Vec2 point{Range(-1, 1), Range(-1, 1)}; LengthSquared(point) <= 1)
            return point;
}

Vec3 Generator::InUnitSphere() {
    while (true)
        if (const Vec3 point{Range(-1, 1), Range(-1, 1), Range(-1, 1)}; LengthSquared(point) <= 1)
            return point;
}

Vec3 Generator::Direction() {
    while (true)
        if (const Vec3 direction = Normalized(InUnitSphere()); direction != Vec3{})
            return direction;
}

Generator& Random::Shared() {
    static Generator generator;
    return generator;
}

} // namespace Drevolt
