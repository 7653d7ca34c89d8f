// The fixed scenery of assets/models/scenery/props/: trees, rocks, lamps, parked cars. docs/maps.md has the form.
#pragma once

#include <optional>

#include "engine/data/data.h"
#include "engine/physics/collision_mesh.h"
#include "engine/render/models/model.h"

namespace Drevolt {

/// How far a piece of scenery is drawn. A prop near the camera shows all three, one on top of the other.
enum Detail { kFar, kMid, kNear, kDetailCount };

/// One form of a prop, in a map's colours.
struct PropLook {
    std::array<ModelBuilder, kDetailCount> details;
    std::vector<Bounds> boxes;                 ///< what is solid of it
    bool hidesBehindBoxes = false;             ///< its boxes are drawn whole and cannot be seen through
    std::shared_ptr<const CollisionMesh> hull; ///< or this
};

struct Prop {
    struct Lamp {
        Vec3 at;
        float range = 0;
    };

    /// A missing value when there is no such prop.
    static Data Find(std::string_view name);
    Prop(const Data& data, const Palette& palette);

    std::vector<PropLook> looks;
    float radius = 1;    ///< m of ground that it needs to itself
    Vec2 sizes{1};       ///< it is scaled by a factor between these
    bool spins = false;  ///< faces any way
    bool leans = false;  ///< follows the slope of the ground
    bool levels = false; ///< needs level ground under its boxes
    std::optional<Lamp> lamp;
    std::string effect;
    Vec3 effectAt;
};

/// A house that cannot be entered or broken, for a tenth of the triangles of one that can.
PropLook MakeTenement(const Data& plan, Generator& random);

} // namespace Drevolt
