// Puts the destructible buildings of the kit into a map. docs/voxels.md lists the designs and their palettes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace Drevolt {

class VoxelModelManager;

/// `position`, in the parent's space, is the middle of the footprint at ground level; the ground should be flat there.
/// At a `yaw` of 0 the front door faces +z. An empty `palette` is the design's first. Throws `AssetError` for an
/// unknown name. The building appears a frame or two after the scene has loaded.
Object& PlaceBuilding(Object& parent, std::string_view design, Vec3 position, float yaw = 0,
                      std::string_view palette = {});

/// In metres at a yaw of 0: x and z of what stands on the ground (eaves and awnings reach up to 1.25 m further), and
/// the height as y.
Vec3 BuildingFootprint(std::string_view design);
std::vector<std::string> BuildingPalettes(std::string_view design);

/// Gives every building of the loaded scene its mesh and its collider now, without a frame having to pass.
void FinishBuildings();

/// The model manager, whose pre-build readies the pools of debris, and the table of crash sounds. Both are made if they
/// are not there yet, and outlive the scene.
VoxelModelManager& InstallVoxelManagers();

} // namespace Drevolt
