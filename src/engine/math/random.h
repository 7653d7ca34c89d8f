// Seeded randomness. Game rules draw from `Random`, so one seed gives one battle. Whatever depends on a display or a
// sound card, and whatever builds content, keeps a `Generator` of its own.
#pragma once

#include <cstdint>
#include <iterator>

#include "engine/math/math.h"

namespace Drevolt {

class Generator {
public:
    explicit Generator(std::uint64_t seed = 1) : state_(seed) {}

    std::uint64_t Next();
    float Value(); ///< 0..1, both ends included
    float Range(float low, float high) { return low + (high - low) * Value(); }
    int Index(int low, int high); ///< `high` excluded; `low` when the range is empty
    bool Chance(float probability) { return probability >= 1 || Value() < probability; }
    Vec2 InUnitCircle();
    Vec3 InUnitSphere();
    Vec3 Direction();

private:
    std::uint64_t state_;
};

namespace Random {

Generator& Shared(); ///< seeded by the world; main thread only

inline float Value() { return Shared().Value(); }
inline float Range(float low, float high) { return Shared().Range(low, high); }
inline int Index(int low, int high) { return Shared().Index(low, high); }
inline bool Chance(float probability) { return Shared().Chance(probability); }
inline Vec2 InUnitCircle() { return Shared().InUnitCircle(); }
inline Vec3 InUnitSphere() { return Shared().InUnitSphere(); }
inline Vec3 Direction() { return Shared().Direction(); }
/// One item of a list that is not empty.
decltype(auto) Pick(const auto& items) { return items[Index(0, int(std::size(items)))]; }

} // namespace Random
} // namespace Drevolt
