// Which ground is spoken for while a map is laid out, to the nearest metre.
#pragma once

#include "content/maps/terrain.h"

namespace Drevolt {

class LandUse {
public:
    /// Each one rules out all that those before it do.
    enum Use : std::uint8_t {
        kFree,
        kSpaced, ///< the room around something: only small plants grow there
        kKept,   ///< roads, yards and doorsteps: nothing is strewn there
        kSolid,  ///< nobody can stand there
    };

    explicit LandUse(float extent) : half_(int(extent)), uses_(std::size_t(4 * half_ * half_), kFree) {}

    void Claim(const Plot& plot, float margin, Use use) {
        ForSquares(plot, margin, [&](Use& square) { square = std::max(square, use); });
    }
    /// The heaviest use within a circle. Beyond the grid all is free.
    Use Around(Vec2 place, float radius) {
        Use heaviest = kFree;
        ForSquares({place}, radius, [&](Use square) { heaviest = std::max(heaviest, square); });
        return heaviest;
    }

private:
    void ForSquares(const Plot& plot, float margin, auto visit) {
        margin = std::max(margin, 0.75f); // or a thin thing could slip between the middles of the squares
        const float reach = Length(plot.size) / 2 + margin;
        const Int2 low = glm::max(Int2(glm::floor(plot.center - reach)), -half_);
        const Int2 high = glm::min(Int2(glm::floor(plot.center + reach)), half_ - 1);
        for (int z = low.y; z <= high.y; ++z)
            for (int x = low.x; x <= high.x; ++x)
                if (plot.DistanceTo(Vec2(x, z) + 0.5f) <= margin)
                    visit(uses_[x + half_ + (z + half_) * 2 * half_]);
    }

    int half_;
    std::vector<Use> uses_;
};

} // namespace Drevolt
