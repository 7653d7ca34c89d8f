// The layers and tags that the rules test for.
#pragma once

#include "engine/scene/object.h"

namespace Drevolt::Layers {

inline constexpr int kDefault = 0; ///< walkable ground and buildings: what blocks sight and takes decals
inline constexpr int kWater = 4;
inline constexpr int kInterface = 5;
inline constexpr int kSoldier = 8;  ///< a soldier's main hit box; vehicles ram it
inline constexpr int kPlayer = 9;   ///< the player's capsule, which no cast finds
inline constexpr int kRagdoll = 10; ///< hit boxes of the fallen
inline constexpr int kSeat = 11;    ///< only the boarding probe finds it
inline constexpr int kVehicle = 12;
inline constexpr int kDebris = 13;
inline constexpr int kFirstPerson = 14; ///< arms and weapon, drawn over the world
inline constexpr int kEffects = 15;
inline constexpr int kLimb = 16; ///< other hit boxes, and those of a seated soldier
inline constexpr int kMapEdge = 17;
inline constexpr int kSmallDetail = 19; ///< drawn to 100 m
inline constexpr int kLargeDetail = 20; ///< drawn to 200 m
inline constexpr int kBackdrop = 21;    ///< scenery beyond the edge
inline constexpr int kTerrain = 22;

inline constexpr LayerMask kSightBlockers = MaskOf(kDefault);
inline constexpr LayerMask kGround = MaskOf(kDefault, kTerrain);
inline constexpr LayerMask kScenery = MaskOf(kDefault, kSmallDetail, kLargeDetail);
inline constexpr LayerMask kMarkable = kScenery | MaskOf(kTerrain);
inline constexpr LayerMask kHitBoxes = MaskOf(kSoldier, kRagdoll, kLimb);
inline constexpr LayerMask kSoldiersAndVehicles = MaskOf(kSoldier, kRagdoll, kVehicle);
inline constexpr LayerMask kShootable = ~MaskOf(kSeat);

constexpr bool IsIn(int layer, LayerMask mask) { return mask & MaskOf(layer); }

/// Tells physics which layers bump into which. Once for each world.
void SetUpCollisions();

} // namespace Drevolt::Layers

namespace Drevolt::Tags {

inline constexpr const char* kPiercable = "Piercable";
inline constexpr const char* kConcrete = "Concrete";
inline constexpr const char* kDirt = "Dirt";
inline constexpr const char* kRed = "Red";
inline constexpr const char* kBlue = "Blue";
inline constexpr const char* kDriverSeat = "DriverSeat";
inline constexpr const char* kSpecialFire = "SpecialFire"; ///< a weapon that aims while held and fires on release

} // namespace Drevolt::Tags
