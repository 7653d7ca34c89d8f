/*
 * Builds model files byte by byte and checks what the parser makes of them, from single voxels to
 * thousands of randomly damaged files. Small helpers nest chunks into a file, so that a test can
 * get one field wrong and leave the rest right. Some tests call the parser directly and expect
 * grids or a `VoxError`; others go through model objects in a running world, or through the
 * driver's command, to see how a failure reaches the user.
 */
#include "drive/driver.h"
#include "voxel_test.h"

namespace Brikkel {
namespace {

using testing::HasSubstr;
using VoxFileTest = VoxelTest;

// The low byte comes first: 300 becomes 2C 01 00 00. A negative size of -1 wraps to four bytes of
// FF.
std::string Number(std::size_t n) { return {char(n), char(n >> 8), char(n >> 16), char(n >> 24)}; }
// Both lengths stand before the data, so a reader can step over a chunk that it does not know,
// children included.
std::string Chunk(const std::string& id, const std::string& content, const std::string& children = {}) {
    return id + Number(content.size()) + Number(children.size()) + content + children;
}
std::string File(const std::string& chunks) { return "VOX " + Number(200) + Chunk("MAIN", {}, chunks); }
std::string Size(int x, int y, int z) { return Chunk("SIZE", Number(x) + Number(y) + Number(z)); }
std::string OneVoxel(char x, int color) { return Chunk("XYZI", Number(1) + std::string{x, 0, 1, char(color)}); }

TEST_F(VoxFileTest, WithoutAPaletteTheStandardOneHoldsAndUnknownChunksAreSkipped) {
    for (const auto& [number, color] : {std::pair{1, PackedColor{255, 255, 255}},
                                        {2, {255, 255, 204}},
                                        {37, {204, 255, 255}},
                                        {216, {238, 0, 0}},
                                        {255, {17, 17, 17}}}) {
        // The unknown chunk has 3 bytes of content and 2 of children, and both must be skipped to
        // find the size behind it.
        const VoxFile file = ParseVox(File(Chunk("nTRN", "abc", "de") + Size(2, 2, 2) + OneVoxel(1, number)));
        const VoxelData grid = *VoxToVoxelData::GenerateVoxelData(file.models.at(0));
        EXPECT_EQ(std::ranges::count(grid.Blocks, true, &Voxel::active), 1);
        // The voxel lies at (1, 0, 1) in a grid with sides of 2, so its index is 1 + 0 * 2 + 1 * 4
        // = 5.
        EXPECT_TRUE(grid.Blocks[5].active);
        EXPECT_EQ(ToString(grid.Blocks[5]._color32), ToString(color));
    }
}

TEST_F(VoxFileTest, ADamagedFileIsReportedOnceAndTheOthersLoad) {
    const std::string good = File(Size(2, 2, 2) + OneVoxel(1, 1));
    std::string giants;
    for (int i = 0; i < 100; ++i)
        giants += Size(256, 256, 256) + OneVoxel(0, 1);
    int count = 0;
    // In order: an empty file, one cut short by a byte, no models, a size without voxels, far too
    // many cells, a voxel just outside, a negative side, a count with no records behind it, and a
    // palette that is too short.
    for (const std::string& bytes :
         {std::string(), good.substr(0, good.size() - 1), File(""), File(Size(2, 2, 2)), File(giants),
          File(Size(2, 2, 2) + OneVoxel(2, 1)), File(Size(2, -1, 2) + OneVoxel(0, 1)),
          File(Size(2, 2, 2) + Chunk("XYZI", Number(0xffffffff))),
          File(Size(2, 2, 2) + OneVoxel(0, 1) + Chunk("RGBA", "short"))}) {
        SCOPED_TRACE(count);
        const std::string name = "bad" + std::to_string(count++) + ".vox";
        VoxelObject& bad = AddModel(Write(name, bytes));
        VoxelObject& fine = AddModel(Write("good.vox", good));
        // Capturing has to start before the steps, as the models load and report during them.
        testing::internal::CaptureStderr();
        Step(3);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(name));
        EXPECT_EQ(TakeErrors(), 1);
        // A hit on a model that never loaded has to do nothing.
        bad.AddDestruction(5, {}, kUp);
        EXPECT_FALSE(bad.meshFiler);
        EXPECT_TRUE(fine.createFinish);
    }
}

/// Every other cell solid, so that no voxel covers a side of another.
VoxelData Checkerboard(Int3 size) {
    VoxelData grid = Solid(size);
    for (int i = 0; i < grid.CellCount(); ++i) {
        const Int3 p = grid.PositionOf(i);
        grid.Blocks[i].active = (p.x + p.y + p.z) % 2 == 0;
    }
    return grid;
}

TEST_F(VoxFileTest, ModelsThatWouldCostFarMoreThanTheirFileAreRefusedBeforeAnyGrid) {
    // The large board has 131072 solid cells with 6 open sides each, so 786432 faces. Each small
    // one has 294912, fewer than the board accepted at the end, so the two are refused only
    // because their faces are added up to 589824.
    const VoxelData checkerboard = Checkerboard(Int3(64)),
                    twoCheckerboards[] = {Checkerboard({64, 64, 24}), Checkerboard({64, 64, 24})};
    std::string giants, crowd;
    for (int i = 0; i < 100; ++i)
        giants += Size(256, 256, 256) + Chunk("XYZI", Number(0));
    // One model over the 1024 that would still be a power of two, each as small as a model can be,
    // so neither cells nor faces are the reason.
    for (int i = 0; i < 1025; ++i)
        crowd += Size(1, 1, 1) + OneVoxel(0, 1);
    const std::pair<std::string, const char*> refused[] = {{File(giants), "cells"},
                                                           {File(Size(256, 256, 256) + OneVoxel(0, 1)), "cells"},
                                                           {File(crowd), "models"},
                                                           {EncodeVox(std::span(&checkerboard, 1)), "faces"},
                                                           {EncodeVox(twoCheckerboards), "faces"}};
    for (const auto& [bytes, reason] : refused) {
        try {
            ParseVox(bytes);
            ADD_FAILURE() << "read a file of " << bytes.size() << " bytes";
        } catch (const VoxError& error) {
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
    // A single voxel in 262144 cells is still accepted, while the same voxel in 256 * 256 * 256
    // cells was refused above.
    EXPECT_EQ(ParseVox(File(Size(64, 64, 64) + OneVoxel(0, 1))).models.size(), 1u);
    const VoxelData solid = Solid({256, 256, 9}); // more voxels than faces allowed, but few of their sides show
    EXPECT_EQ(ParseVox(EncodeVox(std::span(&solid, 1))).models.at(0).voxels.size(), 256u * 256 * 9);
    // 81920 solid cells with 6 sides each make 491520 faces, which must still pass.
    const VoxelData board = Checkerboard({64, 64, 40});
    EXPECT_EQ(ParseVox(EncodeVox(std::span(&board, 1))).models.size(), 1u);
}

TEST_F(VoxFileTest, ACellListedAgainAndAgainIsOneVoxelOfTheColourListedLast) {
    constexpr int kRepeats = 100000;
    std::string records;
    for (int i = 0; i < kRepeats; ++i)
        records += {0, 0, 0, 1};
    // Cell (0, 0, 0) comes up once more after (1, 0, 0). Voxels are expected in the order of their
    // last records, so it moves to second place and takes colour 2.
    records += std::string{1, 0, 0, 37} + std::string{0, 0, 0, 2};
    const VoxFile file = ParseVox(File(Size(2, 1, 1) + Chunk("XYZI", Number(kRepeats + 2) + records)));
    const std::vector<ListedVoxel>& voxels = file.models.at(0).voxels;
    ASSERT_EQ(voxels.size(), 2u);
    EXPECT_EQ(voxels[0].position, Vec3(1, 0, 0));
    EXPECT_EQ(voxels[1].position, Vec3(0, 0, 0));
    EXPECT_EQ(voxels[1].color.b, 204); // the second colour of the standard palette, where the first has 255
}

// Earns its keep in a build with DREVOLT_SANITIZE.
TEST_F(VoxFileTest, ThousandsOfMutatedFilesAreReadOrRefused) {
    const std::string original = EncodeVox(std::vector{Solid({3, 2, 2}), Solid({1, 4, 2}, kBlue)});
    // The 12 bytes are the palette chunk's id and two lengths. Changes can thus reach its header
    // but not its colours, where they would seldom matter to the parser.
    const int modelBytes = int(original.find("RGBA")) + 12;
    Generator random(9);
    int read = 0, refused = 0;
    for (int run = 0; run < 20000; ++run) {
        std::string bytes = original;
        // Half of the changes are arbitrary bytes, the others small numbers from -1 up, which are
        // more likely to give plausible counts and sizes.
        for (int changes = random.Index(1, 4); changes > 0; --changes)
            bytes[random.Index(0, modelBytes)] = char(random.Chance(0.5f) ? random.Next() : random.Index(-1, 5));
        if (random.Chance(0.1f))
            bytes.erase(random.Index(0, modelBytes), random.Index(1, 2000));
        const std::vector<char> exact(bytes.begin(), bytes.end()); // no slack for a stray read to hide in
        try {
            for (const VoxModel& model : ParseVox({exact.data(), exact.size()}).models)
                VoxelRenderJobSafe::Run(VoxToVoxelData::GenerateVoxelData(model).value());
            ++read;
        } catch (const VoxError&) {
            ++refused;
        }
    }
    // Both outcomes have to be common, or the changes would be too mild or too harsh to test
    // anything.
    EXPECT_GT(std::min(read, refused), 1000);
}

TEST_F(VoxFileTest, AFailedRequestGivesNoFileAndNoFragments) {
    VoxelObject& model = Spawn<VoxelObject>();
    std::vector<bool> files;
    // The callback runs for the missing file as well, with null, so the list shows both that each
    // request was answered and in which order.
    for (const std::string& path : {WriteVox("a.vox", {Solid(Int3(1))}), std::string("missing.vox")})
        model.StartRoutine(VoxelObject::LoadAsset(path, [&](auto file) { files.push_back(file != nullptr); }));
    bool notFound = false;
    model.StartRoutine(model.ProcessWebGLFragments(
        "missing.txt", [](auto&) { FAIL(); }, [&] { notFound = true; }));
    Step(2);
    EXPECT_EQ(files, (std::vector{true, false}));
    EXPECT_TRUE(notFound);
    EXPECT_EQ(TakeErrors(), 3);
}

TEST_F(VoxFileTest, TheDriverMeshesEveryModelOfAFile) {
    Driver driver;
    const std::string answer =
        driver.Execute("mesh " + WriteVox("a.vox", {Solid({2, 3, 4}), VoxelData(Int3(1))})).Json();
    // The text stops before the time, which differs from run to run. A solid box needs one quad
    // for each side, hence 6 in all three counts.
    EXPECT_THAT(answer, HasSubstr(R"({"size":[2,3,4],"voxels":24,"quads":[6,6,6],"mesh_us":)"));
    EXPECT_THAT(answer, HasSubstr(R"({"size":[1,1,1],"voxels":0,"quads":[0,0,0],"mesh_us":)"));
    // A file with nothing but the four opening characters has to surface as a failed command.
    EXPECT_THROW(driver.Execute("mesh " + Write("b.vox", "VOX ")), CommandError);
}

} // namespace
} // namespace Brikkel
