#include "content/voxel/buildings.h"

#include <fmt/format.h>

#include "content/voxel/building_design.h"
#include "core/layers.h"
#include "engine/data/assets.h"
#include "engine/scene/resources.h"
#include "voxel/sound_manager.h"
#include "voxel/voxel_model_manager.h"

namespace Drevolt {
namespace {

using namespace Brikkel;

constexpr float kFloorLift = 0.03f;  ///< m above the ground, which would flicker through a floor at its own height
constexpr float kTallestProp = 2.5f; ///< m
constexpr int kPatience = 600;       ///< frames: a mesh is never waited for on the main thread

Data Kit() { return Assets::Json("buildings/kit.json"); }

Template EffectTemplate(std::string effect) {
    return Template(effect, [effect](Object& root) {
        root.SetLayer(Layers::kEffects);
        root.Add<ParticleSystem>(effect, ParticleSystem::Start::WhenEnabled).destroyWhenDone = true;
    });
}

/// A blast throws more than the puff of dust that every hit gives.
void ThrowRubbleAfterBlasts(VoxelObject& model, Color color) {
    model.onDestruction.Subscribe(model, [&model, color](Vec3 point, float strength) {
        const bool tookVoxels = std::exchange(model.LastColor.a, 0) > 0; // a hit out of reach leaves it clear
        if (tookVoxels && strength >= Kit()["blastStrength"].Float())
            EffectTemplate("voxel_rubble").Instantiate(point).Get<ParticleSystem>()->startColor = color;
    });
}

VoxelObject& AddModel(Object& object, const BuildingDesign& design, std::string_view palette) {
    const Int3 cells = design.GridSize();
    object.SetLocalScale(Vec3(kVoxelSize));
    VoxelObject& model = object.Add<VoxelObject>();
    model.path = design.VoxPath(palette);
    model.objectScale = kVoxelSize;
    model.material =
        Resources::Cached<Material>("buildings/material", [] { return Material::FromData(Kit()["material"]); });
    model.glowingColors = GlowingBuildingColors();
    model.shadowCastingMode = ShadowMode::On;
    model.meshObjLayer = Layers::kDefault;
    model.loadingTime = kPatience;

    model.destructible = true;
    model.destructionType = design.breakage.type;
    // With the delay, clusters are cut one a frame, and a crate would burst a second after its blast.
    model.delayRecalculation = model.destructionType != VoxelObject::DestructionType::FragmentationRemoval;
    *model.destructionGS = design.breakage.general;
    *model.destructionFNRS = design.breakage.fragmentSize;
    *model.destructionPFS = design.breakage.pieces;
    model.startWithPhysics = design.breakage.startsLoose;
    model.addVoxelCollider = design.breakage.strikes > 0;
    model.collisionScale = design.breakage.strikes;
    model.totalMass = design.breakage.voxelMass * float(cells.x * cells.y * cells.z);
    model.particle = EffectTemplate("voxel_dust");
    const Data crash = Kit()["crash"];
    model.destructionSS->soundVolumeScale = crash["fullStrength"].Float();
    model.destructionSS->collisionClip.clear();
    const bool isProp = design.bounds.max.y * kVoxelSize <= kTallestProp;
    for (const Data& sound : crash[isProp ? "smallSounds" : "sounds"].Items())
        model.destructionSS->collisionClip.push_back(sound.Key());
    return model;
}

/// Where the object stands, so that the middle of the footprint is at the origin. Its model child then has the grid's
/// lowest corner at (-1, 0, 1) voxels, with the grid's y running backwards from there.
Vec3 ModelOffset(const BuildingDesign& design) {
    const Vec3 middle = design.footprint.Center();
    const Vec3 corner{middle.x - design.bounds.max.x, design.bounds.min.y, middle.z - design.bounds.min.z};
    return (corner - Vec3{-1, 0, 1}) * kVoxelSize + kUp * (design.bounds.min.y < 0 ? kFloorLift : 0);
}

void AddCrashSounds(SoundManager& table) {
    const Data crash = Kit()["crash"];
    for (const char* set : {"sounds", "smallSounds"})
        for (const Data& sound : crash[set].Items())
            table.sounds.push_back({.name = sound.Key(),
                                    .clip = Sounds::Get(sound.String()),
                                    .volume = crash["volume"].Float(),
                                    .pitch = 1,
                                    .use3Daudio = true,
                                    .maxDis = crash["distance"].Float(),
                                    .pitchRandomize = crash["pitchSpread"].Float()});
}

/// Only pooled debris needs a twin. The other buildings are read and meshed quickly enough when their map loads.
void AddPreloadTwins(VoxelModelManager& manager) {
    for (const auto& [name, design] : BuildingDesign::All()) {
        if (!design.IsPooled())
            continue;
        for (const std::string& palette : design.palettes) {
            Object& object = manager.Self().AddChild(name);
            object.SetActive(false);
            VoxelObject& twin = AddModel(object, design, palette);
            twin.isPreloadOnly = true;
            twin.createCollider = false;
            manager.VoxelObjects.push_back(twin);
        }
    }
}

/// Finds one in a scene that is still being built, too.
template <class T> T* FindRoot() {
    for (const Object* root : RootObjects())
        if (T* found = root->Get<T>())
            return found;
    return nullptr;
}

} // namespace

VoxelModelManager& InstallVoxelManagers() {
    if (VoxelModelManager* existing = FindRoot<VoxelModelManager>())
        return *existing;
    AddCrashSounds(Object::Create("SoundManager").Add<SoundManager>());
    VoxelModelManager& manager = Object::Create("VoxelModelManager").Add<VoxelModelManager>();
    manager.cubeParticle = EffectTemplate("voxel_dust");
    AddPreloadTwins(manager);
    return manager;
}

Object& PlaceBuilding(Object& parent, std::string_view designName, Vec3 position, float yaw, std::string_view palette) {
    const BuildingDesign& design = BuildingDesign::Named(designName);
    if (palette.empty())
        palette = design.palettes.front();
    if (std::ranges::count(design.palettes, palette) == 0)
        throw AssetError(fmt::format("The building \"{}\" has no palette \"{}\"", designName, palette));
    InstallVoxelManagers();

    const Quat rotation = FromEuler(0, yaw, 0);
    Object& object = parent.AddChild(design.name, position + rotation * ModelOffset(design), rotation);
    object.tag = Tags::kConcrete;
    VoxelObject& model = AddModel(object, design, palette);
    if (BuildingFootprint(designName).y > kTallestProp)
        ThrowRubbleAfterBlasts(model, BuildingColor(palette, "wall"));
    return object;
}

Vec3 BuildingFootprint(std::string_view designName) {
    const BuildingDesign& design = BuildingDesign::Named(designName);
    return Vec3{design.footprint.Size().x, design.bounds.max.y, design.footprint.Size().z} * kVoxelSize;
}

std::vector<std::string> BuildingPalettes(std::string_view design) { return BuildingDesign::Named(design).palettes; }

void FinishBuildings() {
    for (VoxelObject* model : FindAll<VoxelObject>())
        model->CompleteBuild();
}

} // namespace Drevolt
