/*
 * Places voxel buildings in a town on a flat floor and checks them as a player would meet them:
 * their size, their ways in, their stairs, and how they break. A test places designs, lets them
 * finish, then strikes them or sends a soldier walking and compares voxel counts, positions or ray
 * casts. Buildings hang under one town object, which lets the picture tests clear a whole street
 * at once. Strikes and walks step the world themselves, so their order within a test matters. The
 * slow tests at the end count live objects over many hits and save pictures.
 */
#include "content/voxel/buildings.h"

#include "content/voxel/building_design.h"
#include "core/flow/scene_flow.h"
#include "core/layers.h"
#include "engine/navigation/nav_graph.h"
#include "engine/physics/character_capsule.h"
#include "engine/platform/display.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/models/model_builder.h"
#include "support/physics_scenes.h"
#include "support/world_test.h"
#include "voxel/voxel_model_manager.h"

namespace Drevolt {
namespace {

using Brikkel::VoxelObject;

constexpr float kBullet = 30, kGrenade = 6000, kRocket = 12000;

class BuildingsTest : public WorldTest {
protected:
    BuildingsTest() {
        Layers::SetUpCollisions();
        Sample::Floor(160);
    }

    VoxelObject& Place(std::string_view design, Vec3 position = {}, float yaw = 0, std::string_view palette = {}) {
        return *PlaceBuilding(town, design, position, yaw, palette).Get<VoxelObject>();
    }
    // Watches only the last object in the manager's list, for at most the ten seconds that
    // `RunUntil` allows by default.
    void WaitForPools() {
        const VoxelObject* last = InstallVoxelManagers().VoxelObjects.back();
        RunUntil([&] { return last->createFinish; });
    }
    /// The number of voxels that go.
    int Strike(VoxelObject& model, float strength, Vec3 point, int frames = 5) {
        // The model may be destroyed during the steps. The reference then tests false, and the
        // model counts as having no voxels left.
        const Ref<VoxelObject> left = model;
        const int before = model.GetVoxelCount();
        model.ParticlePos = point;
        model.AddDestruction(strength, point, kForward);
        Step(frames);
        return before - (left ? left->GetVoxelCount() : 0);
    }
    /// Where a soldier's feet end up.
    Vec3 Walk(Vec3 feet, Vec3 way) {
        // The soldier is placed one unit above the feet and pressed down by 0.1 a step, so that he
        // settles on the ground and follows stairs. A way of length 2 takes 34 steps of 0.06,
        // which is 2.04 when nothing blocks it. Half the capsule's height is taken off at the end
        // to get from its middle back to the feet.
        Object& soldier = Sample::Place(feet + kUp, Layers::kPlayer);
        CharacterCapsule& capsule = soldier.Add<CharacterCapsule>();
        for (float walked = 0; walked < Length(way); walked += 0.06f) {
            capsule.Move(Normalized(way) * 0.06f + kDown * 0.1f);
            Step();
        }
        return soldier.Position() - kUp * capsule.height / 2.0f;
    }

    // Initialised after the base class has made the world and before the constructor's body runs.
    Object& town = Object::Create("Town");
};

TEST_F(BuildingsTest, EveryDesignStandsOnItsFootprintWithinItsShareOfTriangles) {
    for (const auto& [name, design] : BuildingDesign::All()) {
        SCOPED_TRACE(name);
        // The quarter turn and the offset from the origin show up a design that ignores its
        // position or yaw.
        VoxelObject& model = Place(name, {10, 0, 20}, 90);
        FinishBuildings();
        const Vec3 size = BuildingFootprint(name);
        const Bounds bounds = model.meshFiler->WorldBounds();
        EXPECT_THAT(Flat(bounds.Center()), IsNear(Vec3(10, 0, 20), 0.7f));
        // Turned by 90 degrees, the building shows its depth along x. The range runs from just
        // under that depth to 1.61 over it: a depth of 5 allows 4.99 to 6.61, which leaves room
        // for eaves but not for a shrunken model.
        EXPECT_NEAR(bounds.Size().x, size.z + 0.8f, 0.81f);
        EXPECT_NEAR(bounds.max.y, size.y, 0.05f);
        EXPECT_LT(model.meshFiler->mesh->indices.size() / 3, 3000u);
        // The sphere's lowest point is the centre of the bounds, so the floor under the building
        // cannot satisfy this; the building needs a collider of its own.
        EXPECT_TRUE(Physics::AnyInSphere(bounds.Center() + kUp * 50.0f, 50));
        // The next design goes to the same spot, so this one has to be out of the way.
        model.Self().SetActive(false);
    }
}

TEST_F(BuildingsTest, BotsFindTheirWayIntoEveryHouse) {
    std::vector<std::pair<std::string, Vec3>> houses;
    for (const char* name :
         {"block_2", "townhouse", "shop", "town_hall", "kiosk", "log_cabin", "barracks", "chapel", "fort_gate",
          "warehouse", "fisher_hut", "lighthouse", "villa", "shed", "hangar", "adobe_house"}) {
        // Four houses to a row, 24 apart and centred on the origin: house 0 stands at (-36, 0,
        // -36) and house 5, in row 1 and column 1, at (-12, 0, -12). The origin itself stays free,
        // and the routes start there.
        const int i = int(houses.size()), row = i / 4, column = i % 4;
        houses.emplace_back(name, Vec3(float(column) - 1.5f, 0, float(row) - 1.5f) * 24.0f);
        Place(name, houses.back().second, 37);
    }
    FinishBuildings();
    const auto graph = NavGraph::Bake({.area = Bounds::Around({}, Vec3(100)), .seeds = {Vec3{}}});
    for (const auto& [name, middle] : houses)
        EXPECT_THAT(graph->FindRoute({}, middle).points.back(), IsNear(middle, 1.3f)) << name;
}

TEST_F(BuildingsTest, ASoldierClimbsShallowStairsAndSteepOnes) {
    Place("block_2");
    Place("watchtower", {20, 0, 0});
    Place("adobe_house", {40, 0, 0});
    FinishBuildings();
    EXPECT_NEAR(Walk({4, 0, -0.1f}, {-12, 0, 0}).y, 3, 0.1f);
    EXPECT_NEAR(Walk({20, 0, 5}, {0, 0, -12}).y, 4, 0.1f);
    // Two legs: the feet's position after the first walk is where a second soldier starts the next
    // one, so the height won on the way is kept.
    EXPECT_NEAR(Walk(Walk({36.25f, 0, 4.5f}, {0, 0, -7.2f}), {4, 0, 0}).y, 3, 0.1f);
}

TEST_F(BuildingsTest, ABulletChipsAndAGrenadeOpensAWallForShotsAndSoldiers) {
    for (const char* name : {"block_2", "warehouse", "log_cabin"}) {
        SCOPED_TRACE(name);
        VoxelObject& model = Place(name, {}, -90);
        WaitForPools();
        Step(2);
        // The ray finds the outer face of the wall, from which the later points are measured.
        const Ray shot{{name == std::string("warehouse") ? 3 : 0, 0.5f, 12}, -kForward};
        const Vec3 wall = Physics::Raycast(shot)->point, outside = Flat(wall) + kForward;
        // Before the damage, the wall has to stop a soldier who starts one unit in front of it.
        EXPECT_GT(Walk(outside, {0, 0, -2}).z, wall.z);
        EXPECT_THAT(Strike(model, kBullet, wall), testing::AllOf(testing::Ge(1), testing::Le(8)));
        // Low and half a unit in front of the wall, so that the hole reaches down to where feet
        // have to pass.
        Strike(model, kGrenade, Flat(wall) + Vec3{0, 0.1f, 0.5f});
        // From the same origin to one unit behind the wall: nothing may block the line any more.
        EXPECT_FALSE(Physics::CastLine(shot.origin, wall - kForward, Layers::kSightBlockers));
        // An unhindered walk ends 1.04 behind the wall, at 1 - 2.04, so 0.8 asks for nearly the
        // whole way and not just a step into the hole.
        EXPECT_LT(Walk(outside, {0, 0, -2}).z, wall.z - 0.8f);
        model.Self().SetActive(false);
    }
}

TEST_F(BuildingsTest, AFewRocketsWreckAHut) {
    VoxelObject& hut = Place("fisher_hut");
    WaitForPools();
    // The 360 voxels of the floor are left out of both counts, since the claim is about what
    // stands on it. With 3000 voxels above the floor, fewer than 1000 may remain.
    const int floor = 20 * 18, whole = hut.GetVoxelCount() - floor;
    // One rocket for each of the four sides, at a height of 2.
    for (const Vec3 point : {Vec3{1, 2, 2.25f}, {2.5f, 2, 0}, {0, 2, -2.25f}, {-2.5f, 2, 0}})
        Strike(hut, kRocket, point);
    EXPECT_LT(hut.GetVoxelCount() - floor, whole / 3);
}

TEST_F(BuildingsTest, LooseCratesAndKnockedOverBarrelsBreakWhatTheyRunInto) {
    VoxelObject& crates = Place("crates", {0, 0, 0});
    VoxelObject& barrels = Place("barrels", {0, 4, 0}); // held up by nothing once a hit knocks them loose
    FinishBuildings();
    Step(2);
    EXPECT_TRUE(crates.activeRb);
    EXPECT_FALSE(barrels.activeRb);
    // Counted before the strike, because the strike steps the world and the barrels could land
    // within those steps.
    const int cratesWhole = crates.GetVoxelCount();

    Strike(barrels, kBullet, barrels.meshFiler->WorldBounds().Center());
    ASSERT_TRUE(barrels.activeRb);
    EXPECT_TRUE(RunUntil([&] { return crates.GetVoxelCount() < cratesWhole; }, 3)) << "the barrels fell on the crates";
    EXPECT_LT(barrels.meshFiler->Self().Position().y, 3);
}

TEST_F(BuildingsTest, ABarrierIsCutIntoPiecesThatBreakOffForGood) {
    VoxelObject& barrier = Place("barrier");
    FinishBuildings();
    ASSERT_GT(barrier.fragmentsT.size(), 2u);
    EXPECT_GT(Strike(barrier, kBullet, {0, 0.5f, 0.3f}), 0);
    // Ten times the bullet's strength, and 200 frames for the pieces to break off and for any
    // clean-up to show itself.
    EXPECT_GT(Strike(barrier, 10 * kBullet, {1, 0.5f, 0.3f}, 200), 20);
    const auto broken =
        std::ranges::count_if(barrier.fragmentsT, [](const Object* piece) { return piece && piece->IsActive(); });
    EXPECT_GT(broken, 1);
    // An entry may be null, but a piece that exists must not be marked for destruction.
    EXPECT_TRUE(std::ranges::all_of(barrier.fragmentsT, [](const Object* piece) {
        return !piece || !piece->IsDoomed();
    })) << "pieces stay where they fell";
}

TEST_F(BuildingsTest, TheMenuIsHeldBackUntilThePoolsAreReadyAndMapsThenDrawOnThem) {
    Scenes::Add("Boot", [] {
        Object& boot = Object::Create("Boot");
        // The boot scene gives the manager its progress display and start-up object by hand, and
        // the menu scene holds the building to be struck later.
        VoxelModelManager& manager = InstallVoxelManagers();
        manager.slider = boot.Add<Slider>();
        manager.sliderText = boot.AddChild("Text").Add<Label>();
        manager.onSDKInitDone = boot.Add<OnSDKInitDone>();
        manager.onSDKInitDone->healthImg = boot;
    });
    Scenes::Add("Menu", [] { PlaceBuilding(Object::Create("Town"), "shed", {}); });
    Scenes::Load(0);
    Step(4);
    // The pattern takes 1.00% to 99.99%: loading has to have begun and must not be over after four
    // steps.
    EXPECT_THAT(VoxelModelManager::Instance->sliderText->Text(), testing::MatchesRegex("[1-9][0-9]?\\.[0-9]{2}%"));
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().name == "Menu"; }, 0.5f));
    Step(2);
    for (const VoxelObject* twin : VoxelModelManager::Instance->VoxelObjects)
        EXPECT_TRUE(twin->createFinish) << twin->path;
    // The map's building has to use the finished pools: one bullet brings out exactly one
    // fragment.
    Strike(*FindObject("Town/shed")->Get<VoxelObject>(), kBullet, {3, 1, 0});
    EXPECT_EQ(FindAll<Brikkel::VoxelFragment>().size(), 1u);
}

using SlowBuildingsTest = BuildingsTest;

TEST_F(SlowBuildingsTest, AThousandHitsLeaveTheNumberOfObjectsBounded) {
    VoxelObject& hut = Place("fisher_hut");
    // Set before the wait, so that the object is already resettable when its pools are made.
    hut.isResetable = true;
    WaitForPools();
    const int atStart = LiveObjectCount(), fragments = int(hut.fragmentsT.size());
    // The peak is kept, not the final number, so that a passing pile-up counts too.
    int most = 0;
    for (int hit = 0; hit < 1000; ++hit) {
        // Resets come at hits 0, 60, 120 and so on up to 960, 17 in all, so that there is always
        // something left to break. Every tenth hit is a rocket, and the points lie within 2.5 of a
        // centre at height 2.
        if (hit % 60 == 0)
            hut.ResetModel(false);
        Strike(hut, hit % 10 ? kBullet : kRocket, Random::InUnitSphere() * 2.5f + kUp * 2.0f, 6);
        most = std::max(most, LiveObjectCount());
    }
    // Each fragment is two objects, and a reset can call for a second copy while the first is still out.
    EXPECT_LT(most - atStart, 4 * fragments + 50);
}

/// Saves pictures for people to look at.
class SlowBuildingPicturesTest : public BuildingsTest {
protected:
    SlowBuildingPicturesTest() {
        sun.Self().SetEuler({42, 205, 0});
        sun.intensity = 1.3f;
        camera.fieldOfView = 40;
        // The slab is one unit thick and its middle lies at -0.5, so its top is level with the
        // buildings' base at 0.
        ModelBuilder()
            .Add(Shapes::Box({900, 1, 900}), {.color = Color::Hex(0x8fa86e)})
            .Build()
            .AddTo(Sample::Place({0, -0.5f, 0}))
            .shadows = ShadowMode::Off;
    }
    void Shoot(const std::string& name, Vec3 from, Vec3 at) {
        // The position comes first, since the direction to `at` depends on where the camera
        // stands.
        camera.Self().SetPosition(from);
        camera.Self().LookAt(at);
        Display::SaveScreenshot(ShotPath("voxel_" + name));
    }

    Light& sun = Object::Create("Sun").Add<Light>(Light::Kind::Sun);
    Camera& camera = Spawn<Camera>();
};

TEST_F(SlowBuildingPicturesTest, ShowTheKitByDayAndByNight) {
    const std::map<std::string, std::vector<std::string>> streets = {
        {"city", {"block_2", "block_3", "block_4", "block_5"}},
        {"square", {"townhouse", "shop", "town_hall", "kiosk"}},
        {"snow", {"log_cabin", "barracks", "watchtower", "chapel", "fort_wall", "fort_gate"}},
        {"coast", {"warehouse", "fisher_hut", "lighthouse", "villa"}},
        {"desert", {"shed", "hangar", "container", "adobe_house", "crates", "sandbags", "barrier", "barrels"}}};
    for (const auto& [street, designs] : streets) {
        float x = 0;
        for (std::size_t i = 0; i < designs.size(); ++i) {
            // Buildings line up towards negative x with gaps of 2. Footprints 10 and 8 wide give
            // widths of 12 and 10: the first stands at -6, the second at -17, and `x` ends at -22.
            const float width = BuildingFootprint(designs[i]).x + 2;
            // In the city each building takes the palette with its own index, so the design at
            // place `i` needs at least `i + 1` palettes.
            Place(designs[i], {x - width / 2, 0, 0}, 0, BuildingPalettes(designs[i])[street == "city" ? i : 0]);
            x -= width;
        }
        FinishBuildings();
        // Night comes first, so that daylight is back in place for the next street.
        for (const bool night : {true, false}) {
            SceneAtmosphere() = night ? Atmosphere{Color::Hex(0x43527e), Color::Hex(0x394468)} : Atmosphere();
            // This has to follow the assignment, which replaces the whole atmosphere.
            SceneAtmosphere().sky->night = night;
            sun.intensity = night ? 0.3f : 1.3f;
            // `x` is now minus the street's length, so the camera moves back as the street grows.
            // At -40 it stands at (-30, 11, 35.2) and looks at (-20.8, 5, 0).
            Shoot(street + (night ? "_night" : ""), {x * 0.75f, 11, -x * 0.88f}, {x * 0.52f, 5, 0});
        }
        for (Object* building : town.Children())
            building->SetActive(false);
    }
}

TEST_F(SlowBuildingPicturesTest, ShowEachWayOfBreakingBeforeAndAfter) {
    for (const auto& [name, distance] :
         {std::pair<std::string, float>{"block_2", 18}, {"barrels", 8}, {"crates", 9}, {"log_cabin", 14}}) {
        VoxelObject& model = Place(name);
        WaitForPools();
        Step(2);
        // A point on the front, off the middle: a footprint of 12 by 10 with height 8 gives (-3,
        // 2, 5).
        const Vec3 size = BuildingFootprint(name), point{-size.x / 4, size.y / 4, size.z / 2};
        // The direction has a length of about 1, so `distance` is close to the real distance from
        // the point.
        const Vec3 eye = point + Vec3{-0.4f, 0.2f, 0.9f} * distance;
        Shoot(name + "_0", eye, point);
        EXPECT_GT(Strike(model, kRocket, point, 20), 0);
        Shoot(name + "_1", eye, point);
        Run(3);
        Shoot(name + "_2", eye, point);
        for (Object* building : town.Children())
            building->Destroy();
        // Debris may lie outside the town, and would otherwise be in the next design's pictures.
        for (RigidBody* debris : FindAll<RigidBody>())
            debris->Self().Destroy();
    }
}

} // namespace
} // namespace Drevolt
