// The lie of a map's land and its colours: a height grid around the battle, and coarser rings out to the horizon.
// Places on the ground are `Vec2`s of x and z.
#pragma once

#include <optional>
#include <span>

#include "engine/data/data.h"
#include "engine/physics/collision_mesh.h"
#include "engine/render/models/model.h"

namespace Drevolt {

inline Vec3 AtHeight(Vec2 place, float height) { return {place.x, height, place.y}; }
inline Vec2 PlaceOf(Vec3 position) { return {position.x, position.z}; }

/// A colour of the map's palette, or a literal one.
Color MapColor(const Data& name, const Palette& palette);

/// A rectangle on the ground, turned by `yaw`.
struct Plot {
    Vec2 center;
    Vec2 size;
    float yaw = 0;

    float DistanceTo(Vec2 place) const; ///< 0 inside
};

class Terrain {
public:
    static constexpr int kRingSide = 32; ///< faces along each side of a ring of the backdrop
    static constexpr int kRings = 22;

    Terrain(const Data& plan, const Palette& palette);

    /// Makes the ground level under a plot, at the height of any plot that it adjoins.
    void Level(const Plot& plot);
    /// Evens out the ground along and across a road.
    void Grade(std::span<const Vec2> path, float width);

    float Extent() const { return extent_; } ///< m from the origin to the side of the grid
    const HeightGrid& Grid() const { return grid_; }
    Vec2 GridPlace(int x, int z) const { return Vec2(x, z) * grid_.spacing - extent_; }
    /// A corner of the backdrop. Ring 0 is the outline of the grid, and `column` goes once round in 4 x `kRingSide`.
    Vec3 RingCorner(int ring, int column) const;

    float HeightAt(Vec2 place) const;
    Vec3 NormalAt(Vec2 place, float reach) const;
    Color ColorAt(Vec3 position, Vec3 normal) const;

private:
    /// One step in the shaping of the land: it adds hills, cuts terraces, or draws the land towards a level.
    struct Relief {
        Vec2 hills; ///< m high, m wide
        bool ridged = false;
        float terrace = 0;
        std::optional<float> level;
        std::vector<Vec2> path;
        Vec2 radius; ///< from the path: where it has its whole effect, and where none
        float ragged = 0;
        std::optional<Vec2> beyond, above; ///< it fades in over these distances from the middle, and these heights
    };
    /// A colour that covers the earlier ones wherever its conditions hold.
    struct Cover {
        Color color, otherColor;
        float size = 20; ///< m across its blotches
        float share = 1; ///< of the ground that the blotches take
        float above = -INFINITY, below = INFINITY;
        float ragged = 0;  ///< m that those heights stray by
        float steeper = 0; ///< degrees
        float opacity = 1;
    };

    float NaturalHeight(Vec2 place) const;
    float BackdropHeight(Vec2 place) const;
    void MeetBackdrop();
    /// Calls `visit` with the index and the place of the grid's points near a box, its outline excepted.
    void ForPointsNear(Vec2 center, float reach, const std::function<void(int, Vec2)>& visit) const;

    float extent_;
    std::vector<Relief> relief_;
    std::vector<Cover> cover_;
    HeightGrid grid_;
    std::vector<bool> built_; ///< for each point of the grid: something stands on it, so it must not move again
};

} // namespace Drevolt
