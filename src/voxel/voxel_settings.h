// How a voxel model is built and how it breaks.
#pragma once

#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/scene/signal.h"
#include "engine/scene/template.h"
#include "voxel/voxel_data.h"

namespace Brikkel {

struct DestructionGeneralSettings {
    float minCollisionMag = 0.35f;   ///< a hit must be stronger than this
    float collisionStrength = 30;    ///< voxels removed for each unit of a hit's strength
    float collisionForce = 0.1f;     ///< N s given to each piece of debris
    bool physicsOnCollision = false; ///< the first hit knocks the whole model loose
    float maxVoxelDistance = 10;     ///< a hit's reach: in voxels, but in metres for precalculated fragments
};

struct DestructionSoundSettings {
    std::vector<std::string> collisionClip{"Destruction1"}; ///< names in the `SoundManager`
    float soundVolumeScale = 100;                           ///< the strength that plays at full volume
};

/// Voxels in a fragment that is cut out by a hit; the greater number is excluded.
struct DestructionFragmentNRSettings {
    int minFragmentSize = 2;
    int maxFragmentSize = 10;
};

struct DestructionFragmentRSettings {
    float relativeFragmentScale = 0.5f; ///< voxels in a fragment for each unit of strength
};

struct DestructionPreFragmentSettings {
    bool useJobFragmentation = true; ///< debris comes from the pool; otherwise the slots themselves break off
    /// In voxels, of the spheres that cut a model without a fragment file. Their mean is what one fragment costs a hit.
    float fragSphereRadiusMin = 2;
    float fragSphereRadiusMax = 5;
};

/// The settings that the further models of a file take over from the object that builds them. Copies share the five
/// records and the events' listeners.
struct VoxelSettings {
    enum class PivotType { Standard, Center, Min };
    enum class GenerationType { Normal, Safe, Fast };
    enum class DestructionType {
        PassiveVoxelRemoval,    ///< voxels vanish
        ActiveVoxelRemoval,     ///< each becomes a loose cube, for ever
        FragmentationRemoval,   ///< clusters are cut out, and lie about for ever
        PreCalculatedFragments, ///< pieces that were cut beforehand break off
    };
    enum class CollisionMode { Discrete, Continuous };

    std::string path; ///< of the .vox file among the baked files
    std::shared_ptr<const VoxFileObj> voxFileObj;
    float objectScale = 1; ///< m a voxel
    PivotType pivotType = PivotType::Standard;
    std::shared_ptr<Material> material;
    std::vector<PackedColor> glowingColors; ///< voxels of these colours shine
    bool debug = false;                     ///< logs progress, and gives each fragment a colour
    bool exportMesh = false;

    GenerationType generationType = GenerationType::Safe;
    int loadingTime = 1;            ///< frames to wait for a mesh before blocking on it
    bool delayRecalculation = true; ///< spreads a hit over frames, and shows debris together with its hole

    bool useConvexCollider = false;
    bool addVoxelCollider = false;
    float collisionScale = 1;
    bool startWithPhysics = false;
    float totalMass = 10; ///< kg, were every cell of the grid solid
    float drag = 0;
    float angularDrag = 0.05f;
    AxisLocks constraints;
    bool interpolation = true;
    CollisionMode collisionMode = CollisionMode::Discrete;

    bool destructible = false;
    DestructionType destructionType = DestructionType::PreCalculatedFragments;
    bool relativeSize = false;
    Template particle;
    bool isResetable = false;
    bool destroyWhenFullyDestroyed = true;
    bool destroyDestructionPercentage = false; ///< keeps track of the destroyed share
    std::shared_ptr<DestructionGeneralSettings> destructionGS = std::make_shared<DestructionGeneralSettings>();
    std::shared_ptr<DestructionSoundSettings> destructionSS = std::make_shared<DestructionSoundSettings>();
    std::shared_ptr<DestructionFragmentNRSettings> destructionFNRS = std::make_shared<DestructionFragmentNRSettings>();
    std::shared_ptr<DestructionFragmentRSettings> destructionFRS = std::make_shared<DestructionFragmentRSettings>();
    std::shared_ptr<DestructionPreFragmentSettings> destructionPFS = std::make_shared<DestructionPreFragmentSettings>();

    // Each hit raises one of these two with its point and strength; the second when the share is kept track of.
    Signal<Vec3, float> onDestruction;
    Signal<Vec3, float, float> onDestructionPercentage;
    Signal<> onFullyDestructed;

    // For the collapse of what hangs in the air, which is dormant.
    bool collapse = false;
    bool physicsOnCollapse = false;
    int collapsePhysicsLimit = 0;
    bool activeCollapsing = false;
};

} // namespace Brikkel
