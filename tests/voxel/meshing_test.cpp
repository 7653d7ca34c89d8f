#include "plain_sweep.h"
#include "voxel_test.h"

namespace Brikkel {
namespace {

using MeshingTest = VoxelTest;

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
        for (const auto [fill, blue] : {std::pair{0.0f, 0.0f}, {0.3f, 0.5f}, {0.99f, 0.005f}, {1.0f, 0.0f}}) {
            SCOPED_TRACE(testing::Message() << ToString(size) << " filled " << fill);
            const VoxelData grid = RandomGrid(size, fill, blue, random);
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

TEST_F(MeshingTest, FacesLookOutwardsAndOnlyGlowingColoursGlow) {
    VoxelData grid = Solid({2, 1, 1});
    grid.Blocks[1]._color32 = kBlue;
    for (const bool optimize : {false, true}) {
        const auto mesh = MeshWith(MeshBuilderSafe(), grid, {.optimizeMesh = optimize, .glowingColors = {kBlue}}).mesh;
        ASSERT_EQ(mesh->indices.size(), 10u * 6);
        Mesh byWinding = *mesh;
        byWinding.RecalculateNormals();
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            EXPECT_THAT(mesh->normals[i], IsNear(byWinding.normals[i], 1e-5f));
            EXPECT_GT(Dot(mesh->normals[i], mesh->positions[i] - mesh->bounds.Center()), 0);
            EXPECT_EQ(mesh->glows[i], mesh->colors[i] == kBlue ? 1 : 0);
        }
    }
}

TEST_F(MeshingTest, AChequerboardLosesNoQuadAndNoIndexWraps) {
    VoxelData grid(Int3(20));
    for (int i = 0; i < grid.CellCount(); ++i) {
        const Int3 p = grid.PositionOf(i);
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
    EXPECT_EQ(built.distant->bounds.min, built.mesh->bounds.min);
    EXPECT_EQ(built.distant->bounds.max, built.mesh->bounds.max);

    Bounds drawn;
    for (Vec3 position : built.distant->positions)
        drawn.Include(position);
    EXPECT_THAT(drawn.min, IsNear(Vec3{-0.5f, -0.5f, -0.5f}, 1e-5f)) << "the wall stays where it was, a cell thicker";
    EXPECT_THAT(drawn.max, IsNear(Vec3{7.5f, 7.5f, 1.5f}, 1e-5f)) << "the rod is gone";
    EXPECT_EQ(std::ranges::count(built.distant->colors, kBlue), 4 * 4) << "one face of four quads a side";
    EXPECT_LT(built.distant->indices.size(), built.mesh->indices.size());

    EXPECT_FALSE(MeshWith(MeshBuilderSafe(), grid).distant);
}

TEST_F(MeshingTest, TheCollapseJobGroupsIslandsUntilItsCountIsUsedUp) {
    using Islands = std::vector<int>;
    for (const auto& [left, expected] :
         {std::pair{5, Islands{0, 1, 4, -1, 3, 7, -1}}, {3, {0, 1, 4, -1, 3, -1, 7, -1}}, {0, {0}}}) {
        CollapseJob job{.voxels = {1, 1, 0, 1, 1, 0, 0, 1}, .size = {4, 2, 1}, .left = left};
        job.Execute();
        EXPECT_EQ(job.sortedVoxels, expected);
    }
}

} // namespace
} // namespace Brikkel
