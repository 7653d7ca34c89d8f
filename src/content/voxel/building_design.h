// The building kit as it is written in assets/buildings/, and the grids that are baked from it. docs/voxels.md has
// the language.
#pragma once

#include <map>

#include "engine/data/data.h"
#include "voxel/voxel_settings.h"

namespace Drevolt {

inline constexpr float kVoxelSize = 0.25f; ///< m

/// A box of one colour, painted over those before it. Design space is in voxels, as seen from the front: x to the
/// right, y up from the ground, z away from the viewer.
struct Stroke {
    Int3 at;
    Int3 size;
    std::string color; ///< a name in the palette; empty carves
    float shade = 1;   ///< the colour's brightness
};

/// How a kind of building takes hits.
struct Breakage {
    Brikkel::VoxelSettings::DestructionType type{};
    Brikkel::DestructionGeneralSettings general;
    Brikkel::DestructionFragmentNRSettings fragmentSize;
    Brikkel::DestructionPreFragmentSettings pieces;
    float voxelMass = 2;      ///< kg
    bool startsLoose = false; ///< a body that moves under physics from the start
    float strikes = 0;        ///< a voxel model that it runs into takes a hit of this strength for each m/s; 0 for none
};

struct BuildingDesign {
    /// Throws `AssetError` when there is no such design.
    static const BuildingDesign& Named(std::string_view name);
    static const std::map<std::string, BuildingDesign, std::less<>>& All();

    std::string VoxPath(std::string_view palette) const; ///< among the baked files
    Int3 GridSize() const;
    Brikkel::VoxelData Paint(std::string_view palette) const;
    /// Its fragments are baked, and copied from a hidden twin's.
    bool IsPooled() const;

    std::string name;
    std::vector<std::string> palettes;
    Breakage breakage;
    std::vector<Stroke> strokes;
    Bounds bounds;    ///< of all the strokes, in design space
    Bounds footprint; ///< of those that touch the ground
};

Color BuildingColor(std::string_view palette, std::string_view name);
/// The colours of the kit that are lit at night.
std::vector<PackedColor> GlowingBuildingColors();

} // namespace Drevolt
