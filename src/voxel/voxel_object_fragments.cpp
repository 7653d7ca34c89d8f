// Fragments that are cut before any hit: read from a fragment file, or cut from spheres when there is none.
// A fragment file lists voxel indices with ',' between them, and ';' between fragments.
#include <charconv>

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/http.h"
#include "voxel/voxel_model_manager.h"

namespace Brikkel {
namespace {

using Manager = VoxelModelManager;

constexpr std::uintmax_t kLargestFragmentFile = 4 << 20; ///< bytes
// Compared with the number of ';', and a text has one entry more than that: 20000 separators pass
// and give 20001 entries.
constexpr std::size_t kMostFragments = 20000;
constexpr std::string_view kBlanks = " \t\r\n";

struct SimpleSphere {
    SimpleSphere(Vec3 center, float _radius) : centerPoint(center), radius(_radius) {}

    Vec3 centerPoint;
    float radius;

    // The border counts as inside: with radius 2 the offset (2, 0, 0) is in, as 4 <= 4, and (2, 1,
    // 0) is out, as 5 > 4.
    bool IsInsideSphere(Vec3 point) const { return DistanceSquared(point, centerPoint) <= radius * radius; }
};

// Keeps empty pieces, so that positions still count: "a;;b" gives "a", "" and "b". An empty text
// gives one empty piece, never none.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t to = std::min(text.find(separator, from), text.size());
        pieces.emplace_back(text.substr(from, to - from));
        from = to + 1;
    }
    return pieces;
}

std::string_view Trimmed(std::string_view text) {
    // On blank text both searches give npos: the first is cut to the size, which removes
    // everything, and the second wraps to 0 by the + 1.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// Null unless every piece is a cell of the grid.
std::shared_ptr<const std::vector<int>> ParseIndices(std::string_view entry, int cells) {
    std::vector<int> indices;
    for (const std::string& piece : Split(entry, ',')) {
        std::string_view digits = Trimmed(piece);
        digits.remove_prefix(digits.starts_with('+') ? 1 : 0);
        // Stays -1 when `from_chars` finds no number, or one too large for an int, so the test for
        // a negative index refuses those too. "3,,5" is refused whole for its empty piece.
        int index = -1;
        const char* end = digits.data() + digits.size();
        if (std::from_chars(digits.data(), end, index).ptr != end || index < 0 || index >= cells)
            return nullptr;
        indices.push_back(index);
    }
    return std::make_shared<const std::vector<int>>(std::move(indices));
}

std::vector<Int3> SolidCells(const VoxelData& grid) {
    std::vector<Int3> cells;
    for (int i = 0; i < int(grid.Blocks.size()); ++i)
        if (grid.Blocks[i].active)
            cells.push_back(grid.PositionOf(i));
    return cells;
}

// Gives one of the cells, not the minimum of each axis: a cell takes over when it is lower on any
// axis, so the order matters. From (2, 0, 0), (0, 3, 0), (1, 1, 1) the second wins by x, then the
// third by y. `cells` must not be empty.
Int3 LowCorner(std::span<const Int3> cells) {
    Int3 corner = cells.front();
    for (const Int3 cell : cells)
        if (glm::any(glm::lessThan(cell, corner)))
            corner = cell;
    return corner;
}

std::vector<std::vector<int>> CutIntoSpheres(const VoxelData& grid, const DestructionPreFragmentSettings& settings) {
    std::vector<std::vector<int>> fragments;
    // Each round removes at least the centre itself, which is at distance 0, so the loop ends even
    // with a radius of 0. What a sphere takes is gone for the next, so no cell is in two
    // fragments.
    for (std::vector<Int3> left = SolidCells(grid); !left.empty();) {
        const SimpleSphere sphere{LowCorner(left),
                                  Random::Range(settings.fragSphereRadiusMin, settings.fragSphereRadiusMax)};
        std::vector<int>& fragment = fragments.emplace_back();
        std::erase_if(left, [&](Int3 cell) {
            const bool inside = sphere.IsInsideSphere(cell);
            if (inside)
                fragment.push_back(grid.IndexOf(cell));
            return inside;
        });
    }
    return fragments;
}

} // namespace

std::string VoxelObject::FragmentFilePath(int modelIndex) const {
    constexpr std::string_view kExtension = ".vox";
    std::string name = path;
    // "house.vox" with model 2 becomes "house_2.txt". The loop ends because the replacement holds
    // no ".vox"; a path without one comes back unchanged.
    for (std::size_t at; (at = name.find(kExtension)) != std::string::npos;)
        name.replace(at, kExtension.size(), fmt::format("_{}.txt", modelIndex));
    return name;
}

// Only a missing file leads to spheres; one that is too large is reported and nothing is cut. The
// disk is asked only when the text is not cached yet.
void VoxelObject::PrecalculateFragments(int modelIndex) {
    if (!Manager::Instance)
        return;
    const std::string name = FragmentFilePath(modelIndex);
    if (!Manager::Instance->processFragmentsTextStrDictionary.contains(name)) {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(Assets::BakedPath(name), missing);
        if (missing)
            return LoadFragments();
        if (size > kLargestFragmentFile)
            return Log::Report(fmt::format("{}: it is too large", name));
    }
    const auto text = Manager::Cached(&Manager::processFragmentsTextStrDictionary, name, [&] {
        return std::make_shared<const std::string>(ReadFile(Assets::BakedPath(name)).value_or(""));
    });
    ProcessFragments(*text, name);
}

void VoxelObject::GenerateProcessFragments(int index) {
    if (voxFileObj && index >= 0 && index < int(voxFileObj->fragmentsDatas.size()))
        ProcessFragments(voxFileObj->fragmentsDatas[index].arrayStrings, FragmentFilePath(index));
}

void VoxelObject::ProcessFragments(const std::string& frag, const std::string& key) {
    if (std::size_t(std::ranges::count(frag, ';')) > kMostFragments)
        return Log::Report(fmt::format("{}: it has too many fragments", key));
    const auto entries = Manager::Cached(&Manager::processFragmentsTextStrSplitDictionary, key, [&] {
        return std::make_shared<const std::vector<std::string>>(Split(frag, ';'));
    });
    ProcessFragments(*entries, key);
}

void VoxelObject::ProcessFragments(std::span<const std::string> Splited, const std::string& key) {
    if (data.Blocks.empty())
        return;
    // A slot has the number of its entry, so blank and damaged entries keep a null slot: "1,2;;7"
    // fills slots 0 and 2.
    BeginSlots(Splited.size());
    int damaged = 0;
    for (int i = 0; i < int(Splited.size()); ++i) {
        if (Trimmed(Splited[i]).empty())
            continue;
        const std::string fragmentKey = fmt::format("{}_{}", key, i);
        const Indices indices = Manager::Cached(&Manager::currFragDictionary, fragmentKey,
                                                [&] { return ParseIndices(Splited[i], data.CellCount()); });
        // The key does not hold the grid's size, so a cached list may have been checked against
        // another grid; its highest index is compared again here. `max` needs a list that is not
        // empty, and `ParseIndices` returns no empty one.
        if (!indices || std::ranges::max(*indices) >= data.CellCount()) {
            ++damaged;
            continue;
        }
        PaintForDebugging(*indices);
        const auto voxels = Manager::Cached(&Manager::fragmentArrayDictionary, fragmentKey, [&] {
            return std::make_shared<const std::vector<ListedVoxel>>(ListVoxels(data, *indices));
        });
        AddSlot(i, indices, Manager::Cached(&Manager::fragmentCubeLocalPosDictionary, fragmentKey, [&] {
                    return GetMinV3(*voxels);
                }));
        if (!isPreloadOnly)
            continue;
        VoxelFragment& fragment = MakeFragment(i, *voxels, fragmentKey);
        // The first fragment made for a pool key stays its pattern; later objects with the same
        // key do not replace it.
        if (Manager::Instance && !Manager::Instance->voxelFragmentPreloadDictionary[PoolKey(i)])
            Manager::Instance->voxelFragmentPreloadDictionary[PoolKey(i)] = fragment;
    }
    if (damaged > 0)
        Log::Report(fmt::format("{}: {} of its fragments are damaged and left out", key, damaged));
    if (isPreloadOnly)
        PrepareHulls();
}

// The strings and callbacks are taken by value because the routine goes on after its caller has
// returned. One of the two callbacks runs, and `FinishModel` follows in either case.
Routine VoxelObject::ProcessWebGLFragments(std::string assetPath, std::function<void(const std::string&)> callback,
                                           std::function<void()> notFoundCallback) {
    const HttpRequest request(assetPath, HttpRequest::Source::Baked);
    co_await request.Done();
    if (request.Failed()) {
        Log::Error(fmt::format("Error loading web request: Failure, {}", request.Error()));
        notFoundCallback();
    } else {
        callback(request.Body());
    }
    FinishModel();
}

void VoxelObject::LoadFragments() {
    Log::Warning("No Fragment File found, consider precaulculating Fragments in the Editor");
    std::vector<std::vector<int>> fragments = CutIntoSpheres(data, *destructionPFS);
    // A fragment has at least one solid cell, so the counts are equal only when the whole grid is
    // solid and each sphere took a single cell, such as 64 fragments from 64 blocks. An empty grid
    // ends here too, with 0 >= 0.
    if (fragments.size() >= data.Blocks.size())
        return Log::Error("Calculating fragments caused Stackoverflow, make sure values are correct!");
    BeginSlots(fragments.size());
    for (int i = 0; i < int(fragments.size()); ++i) {
        PaintForDebugging(fragments[i]);
        const std::vector<ListedVoxel> voxels = ListVoxels(data, fragments[i]);
        // Moves the indices away, so painting and listing must come before. `MakeFragment` then
        // reads them from the slot.
        Object& slot = AddSlot(i, std::make_shared<const std::vector<int>>(std::move(fragments[i])), GetMinV3(voxels));
        slot.name = fmt::format("{} Fragment {}", Self().name, i);
        MakeFragment(i, voxels, {});
    }
    PrepareHulls();
}

int VoxelObject::GetNext(const VoxelData& temp) {
    const std::vector<Int3> cells = SolidCells(temp);
    return cells.empty() ? -1 : temp.IndexOf(LowCorner(cells));
}

// Must run before `AddSlot`, which indexes both lists without a check; they get the same length
// here.
void VoxelObject::BeginSlots(std::size_t count) {
    fragmentParent = Grid().AddChild("FragmentParent");
    fragmentsT.assign(count, nullptr);
    slots_.assign(count, {});
}

Object& VoxelObject::AddSlot(int slot, Indices voxels, Vec3 corner) {
    // Turned back, since a fragment's own child turns its grid upright once more.
    Object& object = fragmentParent->AddChild("Fragment", corner, Inverse(kGridRotation));
    object.SetLayer(meshObjLayer);
    fragmentsT[slot] = object;
    slots_[slot].voxels = std::move(voxels);
    return object;
}

void VoxelObject::PaintForDebugging(std::span<const int> voxels) {
    if (!debug)
        return;
    const Color color{Random::Value(), Random::Value(), Random::Value()};
    for (const int voxel : voxels)
        data.Blocks[voxel].SetColor(color);
}

VoxelFragment& VoxelObject::MakeFragment(int slot, std::span<const ListedVoxel> voxels, const std::string& key) {
    VoxelFragment& fragment = fragmentsT[slot]->Add<VoxelFragment>();
    fragment.BuildObject(voxels, slots_[slot].voxels, material, *this, key);
    AddDebrisBody(fragment.Self(), voxels.size());
    return fragment;
}

/// Otherwise each hull would be worked out in the frame in which its fragment first breaks off.
void VoxelObject::PrepareHulls() {
    // The shapes are gathered here and shared with the job, which touches neither this object nor
    // its fragments: a fragment may be destroyed while its hull is worked out.
    std::vector<std::shared_ptr<const CollisionMesh>> shapes;
    for (const VoxelFragment* fragment : fragmentParent->AllInTree<VoxelFragment>(Search::All))
        if (fragment->Hull())
            shapes.push_back(fragment->Hull());
    hullJob_ = Job([shapes = std::move(shapes)] {
        for (const auto& shape : shapes)
            shape->GetHull();
    });
}

} // namespace Brikkel
