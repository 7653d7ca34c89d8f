// From a file to a grid with its child object, and questions about that grid.
#include "voxel/voxel_object.h"

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/http.h"
#include "voxel/sound_manager.h"
#include "voxel/voxel_model_manager.h"

namespace Brikkel {
namespace {

constexpr Vec3 kModelChildPosition{-0.5f, 0.5f, 0.5f};
// What one file may bring into a scene. A few bytes are enough to ask for a grid of any size.
constexpr double kMostCells = 32 << 20;
constexpr std::size_t kMostModels = 1024;

Vec3 SizeOf(const VoxModel& model) { return model.size; }
Vec3 SizeOf(const VoxFileObj::Model& model) { return model.Size; }

// Summed as double, since an int could overflow: 1024 models of 256 cells a side have
// 17,179,869,184. The limit of 33,554,432 cells is two such models.
bool FitsInAScene(const auto& models) {
    double cells = 0;
    for (const auto& model : models)
        cells += double(SizeOf(model).x) * SizeOf(model).y * SizeOf(model).z;
    return cells <= kMostCells && models.size() <= kMostModels;
}

/// Null, and a report, when `read` finds the file damaged.
std::shared_ptr<const VoxFile> ReadOrReport(const std::string& name, auto read) {
    // Only `VoxError` becomes null; any other exception passes through to the caller.
    try {
        return std::make_shared<VoxFile>(read());
    } catch (const VoxError& error) {
        Log::Report(fmt::format("{}: {}", name, error.what()));
        return nullptr;
    }
}

bool IsPacked(const std::string& path) {
    std::error_code ignored;
    // With an error code the check does not throw; a path that cannot be examined counts as not
    // packed.
    return std::filesystem::is_regular_file(Assets::BakedPath(path), ignored);
}

} // namespace

void VoxelObject::InitialLoad() {
    const VoxelModelManager* manager = VoxelModelManager::Instance;
    // `exchange` stands last, so `loaded_` is set only when loading really goes ahead. A call that
    // finds no manager leaves a later one free to load.
    if (!manager || notBuildOnStart || std::exchange(loaded_, true))
        return;
    destructionCount = 0;
    if (useVoxFileObj) {
        if (voxFileObj)
            DrawVoxelFile(*voxFileObj);
        return;
    }
    // A file already in the dictionary needs no look at the disk. That includes a damaged one,
    // whose null entry keeps it from being read and reported again.
    if (!manager->iVoxFileDictionary.contains(path) && !IsPacked(path)) {
        Log::Warning(fmt::format("File with path {0} not found! \n Checked path: {0}", path));
        return;
    }
    const auto source = VoxelModelManager::Cached(&VoxelModelManager::iVoxFileDictionary, path, [this] {
        Trace("Reading Model...");
        return ReadOwnFile();
    });
    if (source)
        DrawVoxelFile(*source);
}

// Works without a manager and keeps the file in this object, not in the shared dictionary. Setting
// `loaded_` keeps `InitialLoad` from drawing the model a second time, but a further `Build` draws
// again.
void VoxelObject::Build() {
    if (notBuildOnStart)
        return;
    loaded_ = true;
    destructionCount = 0;
    if (file)
        Trace("Reading Model...");
    else if (IsPacked(path))
        file = ReadOwnFile();
    if (file)
        DrawVoxelFile(*file);
}

void VoxelObject::CompleteBuild() {
    // Returns at once when the model is loaded already; what may remain then is a mesh still being
    // built.
    InitialLoad();
    if (!createFinish && RunningBuilder()) {
        recalculationI.Stop();
        TakeBuiltMesh(true);
    }
}

std::shared_ptr<const VoxFile> VoxelObject::ReadOwnFile() const {
    return ReadOrReport(path, [this] { return ReadVox(Assets::BakedPath(path)); });
}

// The path is taken by value because the routine outlives the call. The callback runs once on
// either branch, with null for an empty body or a damaged file.
Routine VoxelObject::LoadAsset(std::string assetPath, std::function<void(std::shared_ptr<const VoxFile>)> callback) {
    const HttpRequest request(assetPath, HttpRequest::Source::Baked);
    co_await request.Done();
    if (request.Failed())
        Log::Error(fmt::format("Error loading web request: Failure, {}", request.Error()));
    if (request.Body().empty()) {
        Log::Error("Vox file not found!");
        callback(nullptr);
    } else {
        callback(ReadOrReport(assetPath, [&] { return ParseVox(request.Body()); }));
    }
}

void VoxelObject::DrawVoxelFile(const VoxFile& source) { DrawModels(source.models); }
void VoxelObject::DrawVoxelFile(const VoxFileObj& source) { DrawModels(source.models); }

// Both kinds of file share this; the type of the model picks the `BuildModel` overload. Either one
// chosen model goes to this object, or all of them are drawn, the first here and each other one on
// a sibling.
template <class Model> void VoxelObject::DrawModels(const std::vector<Model>& models) {
    const auto draw = [&](VoxelObject& owner, int index) {
        // Set before `BuildModel`, because the cache and pool keys are made from these two.
        owner.modelIndex_ = index;
        owner.oneOfMany_ = models.size() > 1;
        // Must come before `BuildModel`, since `FinishModel` does nothing without the renderer
        // that this adds.
        AddModelChild(owner, index);
        owner.BuildModel(models[index], index);
    };
    if (!buildEntire) {
        // An index that the file does not have draws nothing, and so does a file without models.
        if (buildModel < 0 || buildModel >= int(models.size()))
            return;
        Self().SetLocalScale(Vec3(objectScale));
        draw(*this, buildModel);
    } else if (!FitsInAScene(models)) {
        Log::Report(fmt::format("{}: its models are too many or too large", path));
    } else {
        for (int i = 0; i < int(models.size()); ++i) {
            Trace(fmt::format("Drawing Model {}...", i));
            draw(i == 0 ? *this : AddSibling(i), i);
        }
    }
}

VoxelObject& VoxelObject::AddSibling(int modelIndex) {
    // Names count from 1, so model 1 of an object called Ship becomes "Ship 2".
    Object& object = Object::Create(fmt::format("{} {}", Self().name, modelIndex + 1));
    object.SetPose(Position(), Rotation());
    object.SetLocalScale(Vec3(objectScale));
    object.SetParent(Self().Parent());
    VoxelObject& sibling = object.Add<VoxelObject>();
    // Assigns only the settings part; the sibling's grid and its model index remain its own.
    static_cast<VoxelSettings&>(sibling) = *this;
    // `DrawModels` builds the sibling directly. With this flag, `InitialLoad` and `Build` leave it
    // alone.
    sibling.notBuildOnStart = true;
    return sibling;
}

void VoxelObject::AddModelChild(VoxelObject& owner, int modelIndex) const {
    Object& child = owner.Self().AddChild(fmt::format("VoxelModel {}", modelIndex), kModelChildPosition, kGridRotation);
    child.SetLayer(isPreloadOnly ? 0 : meshObjLayer);
    child.tag = Self().tag;
    owner.meshFiler = child.Add<MeshRenderer>(nullptr, material);
    owner.meshFiler->shadows = shadowCastingMode;
    owner.meshFiler->SetEnabled(!isPreloadOnly);
}

void VoxelObject::BuildModel(const VoxModel& model, int modelIndex) {
    // A failed conversion is cached as null too, so other objects with this key do not try it
    // again.
    const auto grid = VoxelModelManager::Cached(&VoxelModelManager::voxelDataDictionary, ModelKey(), [&] {
        std::optional<VoxelData> converted = VoxToVoxelData::GenerateVoxelData(model);
        return converted ? std::make_shared<const VoxelData>(*std::move(converted)) : nullptr;
    });
    if (!grid)
        return;
    // Copies the shared grid, so changes to this object's cells do not reach others made from the
    // same model.
    TakeGrid(*grid);
    if (BreaksIntoFragments())
        PrecalculateFragments(modelIndex);
    FinishModel();
}

// A model in memory bypasses the shared dictionary: its grid is made anew on each call and moved
// in. Its fragments are generated here too, where the overload for files calls
// `PrecalculateFragments`.
void VoxelObject::BuildModel(const VoxFileObj::Model& model, int modelIndex) {
    std::optional<VoxelData> grid = VoxToVoxelData::GenerateVoxelData(model);
    if (!grid)
        return;
    TakeGrid(*std::move(grid));
    if (BreaksIntoFragments())
        GenerateProcessFragments(modelIndex);
    FinishModel();
}

void VoxelObject::TakeGrid(VoxelData grid) {
    activateOnRecalculation.clear();
    DropBuilder(false); // it would hand back the cells of the grid before
    keptCells_.Forget();
    data = std::move(grid);
    length = data.Size;
    const int cells = data.CellCount();
    // A grid of 2 by 2 by 2 has 8 cells and gets 96, 48, 96 and 96. At 256 a side, 12 * 16,777,216
    // = 201,326,592 still fits an int.
    arrayLength = {12 * cells, 6 * cells, 12 * cells, 12 * cells};
    Trace(fmt::format("Read Model Dimensions: {}/{}/{}", length.x, length.y, length.z));
    // Keeps a second full grid, which doubles the memory for cells.
    if (isResetable)
        dataCopy = data;
    if (destroyDestructionPercentage)
        initialVoxelCount = GetVoxelCount();
    if (destructible && !destructionSS->collisionClip.empty() && !SoundManager::instance) {
        // An emptied list also fails the test above, so the warning does not come again for it.
        destructionSS->collisionClip.clear();
        Log::Warning("You are using collision clips, but there is no Sound Manager in the scene!");
    }
}

bool VoxelObject::BreaksIntoFragments() const {
    return destructible && destructionType == DestructionType::PreCalculatedFragments;
}

void VoxelObject::FinishModel() {
    if (!meshFiler)
        return;
    Trace("Creating Mesh...");
    // `startWithPhysics` brings a collider even without `createCollider`, because `MakeModelLoose`
    // refuses to add a body when there is none.
    if ((createCollider || startWithPhysics) && !Grid().Get<MeshCollider>())
        Grid().Add<MeshCollider>(nullptr, useConvexCollider ? MeshForm::Convex : MeshForm::Triangles);
    if (addVoxelCollider && !Grid().Get<VoxelCollider>())
        Grid().Add<VoxelCollider>().collisionScale = collisionScale;
    // Read before `MakeModelLoose`, which must not add a second body.
    activeRb = Grid().Get<RigidBody>() != nullptr;
    if (startWithPhysics)
        MakeModelLoose();
    StartRemesh(true);
}

void VoxelObject::MakeModelLoose() {
    MeshCollider* collider = Grid().Get<MeshCollider>();
    if (activeRb || !collider) // without a collider it would fall for ever
        return;
    activeRb = true;
    // The collider turns convex before the body is added, whatever `useConvexCollider` says.
    collider->SetForm(MeshForm::Convex);
    ApplyBodySettings(Grid().Add<RigidBody>(totalMass));
}

void VoxelObject::ApplyBodySettings(RigidBody& body) const {
    body.drag = drag;
    body.angularDrag = angularDrag;
    body.interpolate = interpolation;
    body.continuous = collisionMode == CollisionMode::Continuous;
    body.SetLocks(constraints);
}

// Only these five groups return to their defaults; the other settings stay as they are.
void VoxelObject::Reset() {
    const VoxelSettings fresh;
    destructionGS = fresh.destructionGS;
    destructionSS = fresh.destructionSS;
    destructionPFS = fresh.destructionPFS;
    destructionFRS = fresh.destructionFRS;
    destructionFNRS = fresh.destructionFNRS;
}

void VoxelObject::Trace(std::string_view text) const {
    if (debug)
        Log::Info(text);
}

// For ship.vox drawn entire, model 0 has the key "ship.vox" and model 2 "ship.vox#2". With
// `buildEntire` off, model 0 has "ship.vox#0", a separate cache entry.
std::string VoxelObject::ModelKey() const {
    const int index = buildEntire ? modelIndex_ : buildModel;
    return buildEntire && index == 0 ? path : fmt::format("{}#{}", path, index);
}

// Fragment 3 of model 1 in ship.vox has the key "ship.vox1#3".
std::string VoxelObject::PoolKey(int fragment) const {
    return fmt::format("{}{}#{}", path, oneOfMany_ ? modelIndex_ : buildModel, fragment);
}

int VoxelObject::GetVoxelCount() const { return int(std::ranges::count(data.Blocks, true, &Voxel::active)); }
bool VoxelObject::Exists() const { return std::ranges::any_of(data.Blocks, &Voxel::active); }

Vec3 VoxelObject::To3D(std::int64_t index, int xMax, int yMax) {
    // `PositionOf` does not use the z size, so 0 will do, and no cells are allocated. With `xMax`
    // 4 and `yMax` 3, index 17 gives (1, 1, 1). Neither may be 0, as both are divided by.
    return VoxelData({xMax, yMax, 0}).PositionOf(int(index));
}

} // namespace Brikkel
