// An authored function of one variable, such as damage over distance.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/math.h"

namespace Drevolt {

/// Runs through its keys (x ascending) and stays level beyond the first and the last. An empty curve is 0.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<Vec2> keys) : keys_(keys) {}
    /// A smooth curve rounds its corners; otherwise keys are joined by straight lines.
    explicit Curve(std::vector<Vec2> keys, bool smooth = false) : keys_(std::move(keys)), smooth_(smooth) {}

    float Evaluate(float x) const;
    const std::vector<Vec2>& Keys() const { return keys_; }

private:
    float SlopeAt(std::size_t key) const;

    std::vector<Vec2> keys_;
    bool smooth_ = false;
};

} // namespace Drevolt
