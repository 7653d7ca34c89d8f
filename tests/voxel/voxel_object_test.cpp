/*
 * Runs voxel objects through frames of a test world and compares their grid, mesh, events and
 * debris with values worked out by hand or by a plain reference sweep. Options that shape the
 * build are set before the first step, because a model is built only once a frame has passed.
 * Damage is queued and usually left to settle before the checks. Objects made in a loop share one
 * world unless the test restarts it or destroys them.
 */
#include "core/layers.h"
#include "plain_sweep.h"
#include "voxel/sound_manager.h"
#include "voxel_test.h"

namespace Brikkel {
namespace {

using testing::ElementsAre;

class VoxelObjectTest : public VoxelTest {
protected:
    /// Eight voxels along x, in fragments of two. Entry 1 is blank.
    std::string WriteBeam() {
        // Semicolons part the fragments and commas the voxel indices within them. The file name is
        // the .vox file's stem plus the model's index, here beam and 0.
        Write("beam_0.txt", "0,1;;2,3;4,5;6,7");
        return WriteVox("beam.vox", {Solid({8, 1, 1})});
    }
    // Only the second object is returned and hit. The twin has the same path, and so the same pool
    // keys, and is there to preload the fragments.
    VoxelObject& AddPooledBeam() {
        VoxelObject& twin = AddModel(WriteBeam(), Type::PreCalculatedFragments);
        twin.isPreloadOnly = true;
        twin.createCollider = false;
        VoxelObject& beam = AddModel(twin.path, Type::PreCalculatedFragments);
        *beam.destructionPFS = {true, 1, 1};
        return beam;
    }
    // One character for each voxel in grid order, so for a beam the position in the string is x. A
    // model that was not built gives an empty string.
    static std::string Cells(const VoxelObject& model) {
        std::string cells;
        for (const Voxel& voxel : model.data.Blocks)
            cells += voxel.active ? '#' : '.';
        return cells;
    }
};

TEST_F(VoxelObjectTest, ObjectsOfOneFileShareTheirFirstMeshButNotTheirDamage) {
    const std::string path = WriteBeam();
    VoxelObject &first = AddModel(path), &second = AddModel(path);
    Step(2);
    EXPECT_EQ(first.meshFiler->mesh, second.meshFiler->mesh);
    // Three voxels go, the nearest ones: cells 3, 4 and 2 lie 0.4, 0.6 and 1.4 from the point,
    // while cell 5 at 1.6 stays.
    Hit(first, 3, {3.4f, 0, 0});
    EXPECT_EQ(Cells(first), "##...###");
    EXPECT_NE(first.meshFiler->mesh, second.meshFiler->mesh);

    // With the file gone, the third object can only come from what is already loaded, and it must
    // not show the damage of the first.
    std::filesystem::remove(path);
    VoxelObject& third = AddModel(path);
    Step();
    EXPECT_EQ(Cells(third), "########");
    EXPECT_EQ(third.meshFiler->mesh, second.meshFiler->mesh);
}

TEST_F(VoxelObjectTest, EachModelOfAFileHasItsOwnGridMeshAndPools) {
    Write("two_0.txt", "0");
    Write("two_1.txt", "0,1");
    VoxelObject& owner =
        AddModel(WriteVox("two.vox", {Solid({1, 1, 1}), Solid({2, 1, 3}, kBlue)}), Type::PreCalculatedFragments);
    owner.pivotType = VoxelObject::PivotType::Center;
    VoxelObject& single = AddModel(owner.path);
    single.buildEntire = false;
    single.buildModel = 1;
    Step(3);
    const VoxelObject& sibling = *FindObject("Test 2/VoxelModel 1")->GetInParents<VoxelObject>();
    EXPECT_EQ(sibling.meshFiler->mesh->colors.front(), kBlue);
    // The third axis of the file points upwards in the world, so half of the size 2, 1, 3 around a
    // centred pivot is 1, 1.5 and 0.5.
    EXPECT_THAT(sibling.meshFiler->WorldBounds().min, IsNear(Vec3(-1, -1.5f, -0.5f), 1e-4f));
    EXPECT_EQ(single.meshFiler->mesh, sibling.meshFiler->mesh);
    EXPECT_EQ(owner.ModelKey(), owner.path);
    EXPECT_EQ(owner.PoolKey(7), owner.path + "0#7");
    EXPECT_EQ(sibling.PoolKey(7), owner.path + "1#7");
}

TEST_F(VoxelObjectTest, AModelInMemoryIsBuiltUnlessAVoxelLiesOutsideIt) {
    for (const float x : {1.0f, 2.0f}) {
        VoxelObject& model = AddModel("asset" + std::to_string(x), Type::PreCalculatedFragments);
        model.useVoxFileObj = true;
        // The size 2.7 is cut to two cells. A voxel at x = 1 fills the second, while x = 2 is
        // inside 2.7 but outside the grid, and then neither the model nor its fragment is built.
        model.voxFileObj = std::make_shared<VoxFileObj>(VoxFileObj{{{{2.7f, 1, 1}, {{{x, 0, 0}, kRed}}}}, {{{"1"}}}});
        Step(2);
        EXPECT_EQ(Cells(model), x == 1 ? ".#" : "");
        EXPECT_EQ(model.fragmentsT.size(), x == 1 ? 1u : 0u);
    }
}

TEST_F(VoxelObjectTest, HitsRunInOrderAboveTheThresholdAndWithinReach) {
    VoxelObject& beam = AddModel(WriteBeam());
    beam.destructionGS->minCollisionMag = 1;
    beam.destructionGS->maxVoxelDistance = 1;
    std::vector<float> strengths;
    beam.onDestruction.Subscribe(beam, [&](Vec3, float strength) { strengths.push_back(strength); });
    Step();
    // A strength equal to the threshold is not above it, so this hit raises no event and cell 7
    // stays.
    beam.AddDestruction(1, CellInWorld(beam, {7, 0, 0}), kUp);
    // Strength 9 could take the whole beam, but a reach of 1 lets only cells 0 and 1 go.
    beam.AddDestruction(9, CellInWorld(beam, {0, 0, 0}), kUp);
    // This hit runs and is reported, but the point is 5 away from the beam and nothing is in
    // reach. Its strength is also far beyond the range of an int.
    beam.AddDestruction(1e30f, CellInWorld(beam, {4, 5, 0}), kUp);
    // The last argument widens the reach to 6, and strength 1.5 takes one voxel, the nearest,
    // which is cell 4.
    beam.AddDestruction(1.5f, CellInWorld(beam, {4, 5, 0}), kUp, 6);
    Settle(beam);
    EXPECT_THAT(strengths, ElementsAre(9, 1e30f, 1.5f));
    EXPECT_EQ(Cells(beam), "..##.###");
    EXPECT_EQ(beam.LastColor, kRed);
}

TEST_F(VoxelObjectTest, DeactivationInTheMiddleOfAHitDoesNotJamTheQueue) {
    VoxelObject& beam = AddModel(WriteBeam());
    Step(2);
    beam.AddDestruction(2, CellInWorld(beam, {0, 0, 0}), kUp);
    // Switches the object off while its hit is still pending. The mesh must still lose two of its
    // eight cells, and a queue left busy would keep the later Settle from finding it empty.
    beam.Self().SetActive(false);
    beam.Self().SetActive(true);
    Step(2);
    EXPECT_EQ(beam.meshFiler->mesh->bounds.Size().x, 6);
    Hit(beam, 1, {7, 0, 0});
    EXPECT_EQ(Cells(beam), "..#####.");
}

TEST_F(VoxelObjectTest, TheLastVoxelTakesTheObjectWithItOrLeavesItEmpty) {
    for (const bool destroy : {true, false}) {
        const Ref<VoxelObject> beam = AddModel(WriteBeam());
        beam->destroyWhenFullyDestroyed = destroy;
        beam->destroyDestructionPercentage = true;
        std::vector<float> events;
        // The share counts what is gone: 2 of 8 gives 0.25, and taking the rest gives 1. The -1
        // marks full destruction, which must be reported last.
        beam->onDestructionPercentage.Subscribe(manager, [&](Vec3, float, float share) { events.push_back(share); });
        beam->onFullyDestructed.Subscribe(manager, [&] { events.push_back(-1); });
        Step(2);
        Hit(*beam, 2, {});
        Hit(*beam, 9, {});
        EXPECT_THAT(events, ElementsAre(0.25f, 1, -1));
        // The && binds tighter than ?:, so this chooses between two whole conditions. A destroyed
        // object empties the Ref, while a kept one has lost its mesh.
        EXPECT_TRUE(destroy ? !beam : !beam->destructible && !beam->meshFiler->mesh);
        EXPECT_FALSE(Physics::AnyInSphere({}, 20));
    }
}

TEST_F(VoxelObjectTest, DebrisOfEveryKindStartsWhereItsVoxelsWereAndFliesOffOnItsOwnLayer) {
    enum Kind { Cubes, Clusters, Pooled, Slots };
    for (const Kind kind : {Cubes, Clusters, Pooled, Slots}) {
        for (const bool delay : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", delay " << delay);
            Restart();
            Log::SetEnabled(false);
            manager = Spawn<VoxelModelManager>();
            // Type(kind + 1) turns Cubes into type 1 and Clusters into type 2, so the order of
            // Kind has to follow that of the destruction types.
            VoxelObject& beam =
                kind == Pooled ? AddPooledBeam()
                               : AddModel(WriteBeam(), kind == Slots ? Type::PreCalculatedFragments : Type(kind + 1));
            // With the beam shifted, turned and halved, debris placed in the model's own
            // coordinates instead of the world's would miss the expected bounds.
            beam.Self().SetPose({5, 0, 0}, FromEuler(0, 90, 0));
            beam.Self().SetLocalScale(Vec3(beam.objectScale = 0.5f));
            beam.delayRecalculation = delay;
            beam.isPreloadOnly = kind == Slots;
            beam.destructionPFS->useJobFragmentation = kind == Pooled;
            *beam.destructionFNRS = {2, 3};
            beam.totalMass = 8;
            beam.destructionGS->collisionForce = 20;
            Step(2);
            // Every kind must lose cells 0 and 1. One strength takes a whole pooled fragment of
            // two voxels, and the other kinds are given 2.
            beam.AddDestruction(kind == Pooled ? 1 : 2, CellInWorld(beam, {}), kUp);
            // Waits for the speed and not just for a body, and stops as soon as it is reached,
            // while the debris is still close to where it began.
            ASSERT_TRUE(RunUntil([] {
                const RigidBody* body = FindFirst<RigidBody>();
                return body && body->Velocity().y > 9;
            }));

            Bounds debris;
            for (const RigidBody* body : FindAll<RigidBody>()) {
                debris.Include(body->Self().GetInTree<MeshRenderer>()->WorldBounds());
                EXPECT_EQ(body->Self().GetInTree<Collider>()->Layer(), Layers::kDebris);
            }
            EXPECT_EQ(Cells(beam), "..######");
            // Two voxels of half size are 1 long, and the turn of 90 degrees about y lays that
            // length along world z.
            EXPECT_THAT(debris.Size(), IsNear(Vec3(0.5f, 0.5f, 1), 0.05f));
            EXPECT_THAT(debris.Center(), IsNear(CellInWorld(beam, {0.5f, 0, 0}), 0.05f));
        }
    }
}

TEST_F(VoxelObjectTest, PooledHitsDeepenTheHoleAndAReusedFragmentStartsAfresh) {
    VoxelObject& beam = AddPooledBeam();
    beam.isResetable = true;
    Step(2);
    Hit(beam, 1, {});
    const Ref<VoxelFragment> first = FindFirst<VoxelFragment>();
    first->Get<RigidBody>()->SetAngularVelocity({3, 2, 1});
    Hit(beam, 1, {});
    EXPECT_EQ(Cells(beam), "....####");
    Run(VoxelFragment::kLifetime);
    EXPECT_EQ(FindFirst<VoxelFragment>(), nullptr);

    beam.ResetModel(true);
    Step(2);
    beam.delayRecalculation = false;
    // The hit has a zero normal and no frame passes before the checks, so neither a push nor
    // gravity can add to the fragment's velocity.
    beam.AddDestruction(1, CellInWorld(beam, {}), {});
    ASSERT_EQ(FindFirst<VoxelFragment>(), first);
    EXPECT_LT(Angle(first->Rotation(), Quat()), 0.1f);
    EXPECT_EQ(first->Get<RigidBody>()->Velocity(), Vec3());
    EXPECT_EQ(first->Get<RigidBody>()->AngularVelocity(), Vec3());
}

TEST_F(VoxelObjectTest, TheDistantMeshOfALargeModelFollowsOnlyHitsThatAddUpToABreach) {
    VoxelObject& wall = AddModel(WriteVox("long_wall.vox", {Solid({30, 1, 12})}));
    Step(2);
    ASSERT_TRUE(wall.distantFiler && wall.distantFiler->mesh);
    // Holding the old mesh keeps its address from being used again, so a different pointer below
    // does mean a different mesh.
    const std::shared_ptr<Mesh> whole = wall.distantFiler->mesh;
    Hit(wall, 30, {4, 0, 4});
    Hit(wall, 30, {20, 0, 4});
    EXPECT_LT(wall.GetVoxelCount(), 30 * 12);
    EXPECT_EQ(wall.distantFiler->mesh, whole) << "bullet holes are not seen from afar";
    Hit(wall, 3000, {12, 0, 6});
    ASSERT_GT(wall.GetVoxelCount(), 0);
    EXPECT_NE(wall.distantFiler->mesh, whole);
    EXPECT_EQ(wall.distantFiler->mesh->bounds.max, wall.meshFiler->mesh->bounds.max);
}

TEST_F(VoxelObjectTest, AResetRestoresTheModelClearsItsDebrisAndTakesHitsAgain) {
    for (const Type type : {Type::PassiveVoxelRemoval, Type::FragmentationRemoval, Type::PreCalculatedFragments}) {
        VoxelObject& wall = AddModel(WriteVox("wall.vox", {Solid({9, 1, 9})}), type); // cut at run time
        wall.isResetable = true;
        *wall.destructionPFS = {false, 1, 2};
        Step(2);
        for (int round = 0; round < 2; ++round) {
            Hit(wall, 10, {4, 0, 4});
            EXPECT_LE(wall.GetVoxelCount(), 75);
            // This hit is not settled, so the reset comes while it is pending and must still give
            // back all 81 voxels.
            wall.AddDestruction(10, CellInWorld(wall, {}), kUp);
            wall.ResetModel(true);
            Step(3);
            EXPECT_EQ(wall.GetVoxelCount(), 81);
            // A whole slab of one colour merges into a box of six faces with four corners each.
            EXPECT_EQ(wall.meshFiler->mesh->positions.size(), 24u);
            EXPECT_EQ(FindFirst<RigidBody>(), nullptr);
        }
    }
}

TEST_F(VoxelObjectTest, AfterHitsOfEveryKindAndAResetTheMeshIsAFreshSweepOfTheGrid) {
    Generator random(5);
    VoxelData patchy(Int3{26, 4, 12}); // long enough for a distant mesh, whose grid the builders copy
    for (Voxel& voxel : patchy.Blocks)
        voxel = Voxel(random.Chance(0.3f) ? kBlue : kRed, random.Chance(0.9f));
    const std::string path = WriteVox("patchy.vox", {patchy});
    using Generation = VoxelObject::GenerationType;
    for (const Type type : {Type::PassiveVoxelRemoval, Type::FragmentationRemoval, Type::PreCalculatedFragments}) {
        for (const Generation generation : {Generation::Normal, Generation::Fast, Generation::Safe}) {
            SCOPED_TRACE(testing::Message() << "destruction " << int(type) << ", generation " << int(generation));
            VoxelObject& model = AddModel(path, type); // its fragments are cut at run time
            model.generationType = generation;
            model.scheduleParallel = generation == Generation::Fast;
            model.isResetable = true;
            *model.destructionPFS = {false, 1, 2};
            Step(2);
            // Vertices must match in order as well as in value. Comparing inside EXPECT_TRUE keeps
            // a failure from printing whole arrays, and the ASSERT leaves just this lambda, so the
            // round goes on.
            const auto expectAFreshSweep = [&] {
                const auto expected = BuildMesh(PlainSweep(model.data), {}).mesh;
                ASSERT_TRUE(model.meshFiler->mesh);
                EXPECT_TRUE(model.meshFiler->mesh->positions == expected->positions);
                EXPECT_TRUE(model.meshFiler->mesh->colors == expected->colors);
            };
            // The second hit removes its voxels while the mesh of the first is being made.
            model.AddDestruction(8, CellInWorld(model, {3, 1, 3}), kUp);
            model.AddDestruction(8, CellInWorld(model, {4, 1, 3}), kUp);
            Settle(model);
            expectAFreshSweep();
            Hit(model, 20, {20, 2, 8});
            expectAFreshSweep();
            model.ResetModel(true);
            Step(3);
            expectAFreshSweep();
            Hit(model, 20, {8, 1, 5});
            expectAFreshSweep();
            // As strong as a breach, which the distant mesh follows too, but narrow.
            model.AddDestruction(3000, CellInWorld(model, {12, 2, 6}), kUp, 3);
            Settle(model);
            expectAFreshSweep();
            model.ResetModel(true); // and its debris goes
            model.Self().Destroy();
            Step();
        }
    }
}

TEST_F(VoxelObjectTest, DamagedFragmentsAreReportedAndLeftOut) {
    const std::string path = WriteBeam();
    // Replaces the list that WriteBeam wrote. Spaces and the final newline are accepted, while a
    // letter, an index outside 0 to 7, a number too large for an int and a trailing comma each
    // drop their entry. That leaves voxels 0, 1, 6 and 7 to be knocked out, and one error covers
    // all the bad entries.
    Write("beam_0.txt", "0, 1;x;8;-1;99999999999;2,;6,7\n");
    VoxelObject& beam = AddModel(path, Type::PreCalculatedFragments);
    Step(2);
    EXPECT_EQ(TakeErrors(), 1);
    Hit(beam, 100, {});
    EXPECT_EQ(Cells(beam), "..####..");
}

TEST_F(VoxelObjectTest, AFallingModelDamagesWhatItLandsOnAndKnocksItLoose) {
    VoxelObject& ground = AddModel(WriteVox("slab.vox", {Solid({5, 5, 1})}));
    ground.destructionGS->physicsOnCollision = true;
    VoxelObject& rock = AddModel(WriteVox("rock.vox", {Solid(Int3(1))}), Type::PassiveVoxelRemoval, {2, 3, -2});
    rock.startWithPhysics = rock.addVoxelCollider = true;
    EXPECT_TRUE(RunUntil([&] { return ground.activeRb; }, 2));
    // The centres start 3 apart and each voxel is 1 high, so the rock drops about 2. At 9.81 m/s²
    // it lands at sqrt(2 * 9.81 * 2), about 6.3, which costs the slab about 6 of its 25 voxels.
    EXPECT_NEAR(ground.GetVoxelCount(), 25 - 6, 1);
    EXPECT_EQ(rock.GetVoxelCount(), 1);
}

TEST_F(VoxelObjectTest, SoundsOverlapOnlyWhenAskedAndStopOnlyForWhoPlayedThem) {
    SoundManager& table = Spawn<SoundManager>();
    const Clip clip = Sounds::Get("debris");
    table.sounds = {{.name = "once", .clip = clip, .volume = 0.5f, .pitch = 1}, {.name = "loop", .loop = true}};
    const Ref<SoundManager> second = Spawn<SoundManager>();
    // The first two calls overlap in two sources. The third finds the sound playing and adds none.
    for (const bool ignoreExisting : {true, true, false})
        table.Play("once", "Game", ignoreExisting, {1, 2, 3}, false, 2);
    ASSERT_EQ(table.sounds[0].source.size(), 2u);
    EXPECT_EQ(table.sounds[0].source[0]->volume, 1);
    table.Play("loop", "Menu");
    table.Stop("loop", "Game");
    Run(clip->Length() + 0.2f);
    EXPECT_FALSE(second);
    EXPECT_FALSE(table.IsPlaying("once"));
    // One playing name is enough here, but the unknown name in the next list makes the answer
    // false although the loop still plays.
    EXPECT_TRUE(table.IsPlayingArray(std::vector<std::string>{"once", "loop"}));
    EXPECT_FALSE(table.IsPlayingArray(std::vector<std::string>{"unknown", "loop"}));
    table.Stop("loop", "Menu");
    EXPECT_FALSE(table.IsPlaying("loop"));
}

} // namespace
} // namespace Brikkel
