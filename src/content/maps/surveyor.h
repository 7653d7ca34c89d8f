// Walks through the items of a map's plan, in their order, and fills in its layout.
#pragma once

#include "content/maps/land_use.h"
#include "content/maps/layout.h"

namespace Drevolt {

class Surveyor {
public:
    explicit Surveyor(MapLayout& layout) : layout_(layout), land_(layout.terrain.Extent()) {}

    void Survey();

private:
    // Where items go: surveyor.cpp.
    void Read(const Data& item, const Stand& frame);
    std::vector<Outline> PathsOf(const Data& along, const Stand& frame);
    void ReadRow(const Data& item, const Outline& path, const Stand& frame);
    void ReadScatter(const Data& item, const Stand& frame);
    bool Suits(const Data& item, Vec2 place, float radius, LandUse::Use tolerated);
    void AddPoints();
    std::vector<Vec3> SpotsAround(Vec3 center, Vec2 radii, int count);
    std::optional<Vec2> SpotAlong(Vec3 center, float yaw, Vec2 radii);

    // What they are: surveyor_items.cpp.
    /// With `tolerated`, only where the ground suits it and has no heavier use. False when it did not.
    bool Put(const Data& item, Stand stand, std::optional<LandUse::Use> tolerated = {});
    float RadiusOf(const Data& name);
    void PutNamed(const Data& name, const Stand& stand);
    void PutProp(const Prop& prop, Stand stand);
    void PutBuilding(const Data& name, const Stand& stand);
    void PutPatch(const Data& item, const Stand& stand);
    void PutRoad(const Data& item, const Stand& frame);
    void PaintLane(const Outline& path, const Data& lane, int layer);
    const Prop* FindProp(const std::string& name);

    MapLayout& layout_;
    LandUse land_;
    Generator random_;
    std::map<std::string, Outline> roads_; ///< those with a name
};

/// Where a path is after so many metres, with x along it and z to its left.
Stand StandAlong(const Outline& path, float metres);
float LengthOf(const Outline& path);
Outline ReadPath(const Data& corners, const Stand& frame);

} // namespace Drevolt
