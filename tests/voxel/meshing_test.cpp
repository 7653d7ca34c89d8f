/*
 * Compares the mesh builders and their sweep jobs with a plain sweep that goes cell by cell, on
 * random grids and on the real buildings. The comparison is exact and in order, so a builder that
 * yields the same surface cut or sorted differently fails as well. One test keeps a set of meshing
 * cells in step with a grid while voxels are shot out of it, and then sweeps both again. The rest
 * check single properties on small grids made by hand: winding, glow, index range, length limits,
 * the distant mesh and the grouping of islands.
 */
#include "content/voxel/building_design.h"
#include "plain_sweep.h"
#include "voxel_test.h"

namespace Brikkel {
namespace {

using MeshingTest = VoxelTest;

// Empty cells get a colour too, so a sweep that looks at colour without looking at `active` gives
// itself away.
VoxelData RandomGrid(Int3 size, float fill, float blueShare, Generator& random) {
    VoxelData grid(size);
    for (Voxel& voxel : grid.Blocks)
        voxel = Voxel(random.Chance(blueShare) ? kBlue : kRed, random.Chance(fill));
    return grid;
}

VoxelMesh MeshWith(VoxelMeshBuilder&& builder, const VoxelData& grid, MeshOptions options = {}) {
    builder.StartMeshDrawing(grid, options);
    return builder.GetVoxelObject();
}

TEST_F(MeshingTest, AllThreeBuildersGiveTheQuadsOfAPlainSweep) {
    Generator random(3);
    for (const Int3 size : {Int3(1), {2, 3, 4}, {64, 3, 5}, {65, 4, 2}, {3, 130, 4}, {4, 2, 200}, {66, 67, 2}}) {
        // The four fills are an empty grid, a scattered one, a nearly full red one with a few blue
        // voxels to break up large quads, and a solid one.
        for (const auto [fill, blue] : {std::pair{0.0f, 0.0f}, {0.3f, 0.5f}, {0.99f, 0.005f}, {1.0f, 0.0f}}) {
            SCOPED_TRACE(testing::Message() << ToString(size) << " filled " << fill);
            const VoxelData grid = RandomGrid(size, fill, blue, random);
            // The plain quads go through the same final step as the builders' quads, so vertices
            // and indices can be compared one by one.
            const auto expected = BuildMesh(PlainSweep(grid), {}).mesh;
            for (const bool parallel : {false, true}) {
                for (const VoxelMesh& built : {MeshWith(MeshBuilder(), grid, {.parallel = parallel}),
                                               MeshWith(MeshBuilderParallel(), grid, {.parallel = parallel}),
                                               MeshWith(MeshBuilderSafe(), grid)}) {
                    ASSERT_TRUE(built.mesh->positions == expected->positions);
                    ASSERT_TRUE(built.mesh->indices == expected->indices);
                    ASSERT_TRUE(built.mesh->colors == expected->colors);
                }
            }
        }
    }
}

/// Quad for quad, in the same order.
void ExpectSameQuads(const Quads& built, const Quads& expected) {
    // Must stop here on a mismatch, since the loop indexes both lists by the length of the first.
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        const MeshQuad &quad = built[i], &other = expected[i];
        ASSERT_TRUE(quad.bottomLeft == other.bottomLeft && quad.topLeft == other.topLeft &&
                    quad.topRight == other.topRight && quad.bottomRight == other.bottomRight &&
                    quad.mask.Equals(other.mask) && quad.mask.active == other.mask.active)
            << "quad " << i << " of " << built.size() << ": " << quad.mask.ToString() << " at "
            << ToString(quad.bottomLeft) << ", expected " << other.mask.ToString() << " at "
            << ToString(other.bottomLeft);
    }
}

void ExpectEveryJobKindToSweepAsPlainly(const MeshingCells& cells, const VoxelData& grid) {
    using JobKind = void (*)(const MeshingCells&, bool, Quads&);
    const Quads expected = PlainSweep(grid);
    // One list for all runs: each job has to replace what the previous one left, or the sizes
    // differ.
    Quads quads;
    for (const JobKind run : {JobKind(VoxelRenderJob::Run), VoxelRenderJobParallel::Run, VoxelRenderJobSafe::Run}) {
        for (const bool parallel : {false, true}) {
            run(cells, parallel, quads);
            ExpectSameQuads(quads, expected);
        }
    }
}

/// Hits as the game makes them, on the grid and on its kept cells: spheres of voxels that turn black as they go, and
/// single voxels that keep their colour. Some were empty already.
void Damage(VoxelData& grid, MeshingCells& cells, Generator& random) {
    // Grid and cells must lose the same voxels, as the caller sweeps both afterwards and expects
    // equal quads.
    for (int hit = 0; hit < 3; ++hit) {
        const Vec3 centre{random.Index(0, grid.Size.x), random.Index(0, grid.Size.y), random.Index(0, grid.Size.z)};
        const float radius = random.Range(0.5f, 6);
        const bool keepColor = random.Chance(0.5f);
        for (int index = 0; index < grid.CellCount(); ++index) {
            // Distances are compared squared. A radius of 1.5 gives 2.25, which takes in the
            // centre, the 6 cells at distance 1 and the 12 whose square is 2, so 19 cells away
            // from the edges.
            if (DistanceSquared(Vec3(grid.PositionOf(index)), centre) > radius * radius)
                continue;
            // Either the colour survives in a cell that is now empty, or the whole voxel goes back
            // to its default; neither may affect the quads.
            grid.Blocks[index] = keepColor ? Voxel(grid.Blocks[index]._color32, false) : Voxel();
            cells.Remove(index);
        }
    }
    for (int shot = 0; shot < 20; ++shot) {
        const int index = random.Index(0, grid.CellCount());
        grid.Blocks[index].active = false;
        cells.Remove(index);
    }
}

TEST_F(MeshingTest, KeptCellsSweepLikeThePlainWayBeforeAndAfterHitsOnRandomGridsAndEveryBuilding) {
    Generator random(18);
    std::vector<std::pair<std::string, VoxelData>> grids;
    // The sides fall just below, on and just above 64, and just above 128.
    for (const Int3 size : {Int3(1), {2, 3, 4}, {63, 3, 5}, {64, 3, 5}, {65, 4, 2}, {3, 130, 4}, {4, 2, 200},
                            {66, 67, 2}, {129, 5, 3}}) {
        for (const auto [fill, blue] : {std::pair{0.0f, 0.0f}, {0.3f, 0.5f}, {0.95f, 0.05f}, {1.0f, 0.0f}})
            grids.emplace_back(fmt::format("{} filled {}", ToString(size), fill), RandomGrid(size, fill, blue, random));
    }
    for (const auto& [name, design] : BuildingDesign::All())
        for (const std::string& palette : design.palettes)
            grids.emplace_back(name + "." + palette, design.Paint(palette));

    MeshingCells cells; // one for all, so that each grid is read into the memory of the one before
    for (auto& [name, grid] : grids) {
        SCOPED_TRACE(name);
        cells.CullVoxels(grid);
        ExpectEveryJobKindToSweepAsPlainly(cells, grid);
        Damage(grid, cells, random);
        // The grid is not read into the cells again after the damage, so the removals alone must
        // have kept them right, down to the faces that each hole uncovers.
        ExpectEveryJobKindToSweepAsPlainly(cells, grid);
        EXPECT_EQ(cells.GetBlock({0, 0, 0}).active, int(grid.Blocks[0].active));
    }
}

TEST_F(MeshingTest, ARowAsLongAsTheSweepTakesKeepsItsLengthAndALongerOneFailsToMesh) {
    const VoxelData longest = Solid({MeshingCells::kLongestSide, 1, 1});
    Quads quads;
    // Meshes the longest row directly from fresh cells, with no builder between.
    VoxelRenderJobSafe::Run(MeshingCells(longest), false, quads);
    ExpectSameQuads(quads, PlainSweep(longest));
    EXPECT_EQ(MeshWith(MeshBuilder(), longest).mesh->bounds.Size().x, float(MeshingCells::kLongestSide));

    // The cells themselves throw on a side that is one too long. Through a builder, the same
    // excess ends in a null mesh and one logged error.
    EXPECT_THROW(MeshingCells(Solid({MeshingCells::kLongestSide + 1, 1, 1})), std::length_error);
    EXPECT_EQ(MeshWith(MeshBuilder(), Solid({1, MeshingCells::kLongestSide + 1, 1})).mesh, nullptr);
    EXPECT_EQ(TakeErrors(), 1);
}

TEST_F(MeshingTest, FacesLookOutwardsAndOnlyGlowingColoursGlow) {
    VoxelData grid = Solid({2, 1, 1});
    // Two colours keep the cubes from merging: 12 sides less the 2 that touch leave 10 quads, with
    // 6 indices each.
    grid.Blocks[1]._color32 = kBlue;
    for (const bool optimize : {false, true}) {
        const auto mesh = MeshWith(MeshBuilderSafe(), grid, {.optimizeMesh = optimize, .glowingColors = {kBlue}}).mesh;
        ASSERT_EQ(mesh->indices.size(), 10u * 6);
        // A copy whose normals are worked out from the order of the corners, so stored normals and
        // winding are checked against each other.
        Mesh byWinding = *mesh;
        byWinding.RecalculateNormals();
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            EXPECT_THAT(mesh->normals[i], IsNear(byWinding.normals[i], 1e-5f));
            // Agreement alone would also hold for a mesh turned inside out; a positive product
            // with the way from the centre rules that out.
            EXPECT_GT(Dot(mesh->normals[i], mesh->positions[i] - mesh->bounds.Center()), 0);
            EXPECT_EQ(mesh->glows[i], mesh->colors[i] == kBlue ? 1 : 0);
        }
    }
}

TEST_F(MeshingTest, AChequerboardLosesNoQuadAndNoIndexWraps) {
    VoxelData grid(Int3(20));
    for (int i = 0; i < grid.CellCount(); ++i) {
        const Int3 p = grid.PositionOf(i);
        // Half of the 8000 cells are solid and none share a side, so 4000 cubes keep all 6 quads
        // of 4 corners. That makes 96000 vertices, more than a 16-bit index can tell apart.
        grid.Blocks[i] = Voxel(kRed, (p.x + p.y + p.z) % 2 == 0);
    }
    const auto mesh = MeshWith(MeshBuilderParallel(), grid, {.parallel = true}).mesh;
    EXPECT_EQ(mesh->positions.size(), 4000u * 24);
    EXPECT_EQ(std::ranges::max(mesh->indices), 4000u * 24 - 1);
}

TEST_F(MeshingTest, TheDistantMeshKeepsWallsAndOutlineAndDropsWhatIsThinnerThanACell) {
    // A wall one cell thick with a rod standing in front of it, and a blue patch on the wall.
    VoxelData grid(Int3{8, 8, 6});
    for (int i = 0; i < grid.CellCount(); ++i) {
        const Int3 p = grid.PositionOf(i);
        const bool wall = p.z == 1, rod = p.x == 3 && p.z == 4;
        grid.Blocks[i] = Voxel(wall && p.x < 4 && p.y < 4 ? kBlue : kRed, wall || rod);
    }
    const VoxelMesh built = MeshWith(MeshBuilderSafe(), grid, {.distant = true});
    ASSERT_TRUE(built.distant);
    // The distant mesh keeps the bounds of the full one although it draws less, so what it really
    // draws is gathered from its positions below.
    EXPECT_EQ(built.distant->bounds.min, built.mesh->bounds.min);
    EXPECT_EQ(built.distant->bounds.max, built.mesh->bounds.max);

    Bounds drawn;
    for (Vec3 position : built.distant->positions)
        drawn.Include(position);
    EXPECT_THAT(drawn.min, IsNear(Vec3{-0.5f, -0.5f, -0.5f}, 1e-5f)) << "the wall stays where it was, a cell thicker";
    EXPECT_THAT(drawn.max, IsNear(Vec3{7.5f, 7.5f, 1.5f}, 1e-5f)) << "the rod is gone";
    // The patch sits in a corner of the wall and shows on four sides: front, back, left and
    // bottom. One quad of 4 corners for each gives 16.
    EXPECT_EQ(std::ranges::count(built.distant->colors, kBlue), 4 * 4) << "one face of four quads a side";
    EXPECT_LT(built.distant->indices.size(), built.mesh->indices.size());

    EXPECT_FALSE(MeshWith(MeshBuilderSafe(), grid).distant);
}

TEST_F(MeshingTest, TheCollapseJobGroupsIslandsUntilItsCountIsUsedUp) {
    using Islands = std::vector<int>;
    // In rows of 4, cells 0, 1 and 4 touch, and so do 3 and 7; -1 closes an island. A count of 5
    // covers both groups. A count of 3 is used up by the first, so 3 and 7 come out alone although
    // they touch, and with 0 the list holds just the first cell.
    for (const auto& [left, expected] :
         {std::pair{5, Islands{0, 1, 4, -1, 3, 7, -1}}, {3, {0, 1, 4, -1, 3, -1, 7, -1}}, {0, {0}}}) {
        CollapseJob job{.voxels = {1, 1, 0, 1, 1, 0, 0, 1}, .size = {4, 2, 1}, .left = left};
        job.Execute();
        EXPECT_EQ(job.sortedVoxels, expected);
    }
}

} // namespace
} // namespace Brikkel
