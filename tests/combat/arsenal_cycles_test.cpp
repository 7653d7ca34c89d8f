// The weapons and projectiles that have a cycle of their own, and the attachments.

#include "combat/projectiles/missiles.h"
#include "combat/weapons/consumables.h"
#include "combat/weapons/firearms.h"
#include "combat/weapons/javelin.h"
#include "content/voxel/buildings.h"
#include "core/progress.h"
#include "engine/render/camera.h"
#include "support/arsenal_test.h"
#include "voxel/voxel_object.h"

namespace Drevolt {
namespace {

using testing::ElementsAre;

TEST_F(ArsenalTest, ARifleKillsInFourBodyHitsWithoutKnockingDown) {
    Give("AK-47");
    Look(2);
    Unit& victim = SpawnBot("Soldier/0", kStand + kForward * 12.0f);
    ToggleAim();
    int shots = 0;
    // Ten shots at most, so that a rifle that does no harm ends in a failed check and not in an
    // endless loop.
    for (; !victim.WhetherDead && shots < 10; ++shots) {
        EXPECT_FALSE(victim.stumble);
        Pull(0.03f);
        Run(0.5f);
    }
    EXPECT_THAT(shots, testing::AnyOf(3, 4));
}

TEST_F(ArsenalTest, AShotgunLoadsShellByShellAndKeepsThemWhenHolstered) {
    auto& gun = Give<shotgun>("M133");
    gun.ammo = 1;
    const int spare = gun.GetSpareAmmo();
    Play("key R");
    // Two shells go in, from 1 to 3. Putting the gun away then breaks off the reload, and the
    // spare count must be down by those two and no more.
    ASSERT_TRUE(RunUntil([&] { return gun.ammo == 3; }, 2));
    Play("key 2; wait 0.5; key 1; wait 1");
    EXPECT_EQ(gun.ammo, 3);
    EXPECT_EQ(gun.GetSpareAmmo(), spare - 2);

    Player().spareAmmo[0] = 2;
    Play("key R; wait 2");
    EXPECT_EQ(gun.ammo, 5) << "it stops with the last spare shell";
    EXPECT_TRUE(gun.CanFire());

    Player().spareAmmo[0] = 2;
    Play("key R; wait 0.1");
    Player().FallDown();
    Player().GetUpImmediately();
    Step();
    EXPECT_TRUE(gun.CanFire()) << "a fall must not leave it reloading for ever";
}

TEST_F(ArsenalTest, BarrelsSpinUpBeforeEachBurst) {
    auto& gun = Give<minigun>("GATLING");
    // Pulls of 1.3 s are too short to fire, and one of 1.8 s is long enough. The second short pull
    // follows 0.1 s after the first, so spin left over from that one must not count towards it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Pull(1.3f);
        EXPECT_TRUE(gun.AmmoFull());
        Run(0.1f);
    }
    Pull(1.8f);
    EXPECT_FALSE(gun.AmmoFull());
    Run(1.6f);
    EXPECT_EQ(gun.zSpeed, 0);
}

TEST_F(ArsenalTest, AMinigunPutAwayKeepsItsSpin) {
    auto& gun = Give<minigun>("GATLING");
    Play("hold Fire1; wait 1.6");
    ASSERT_EQ(gun.zSpeed, 15);
    const int pocket = Player().usingWeaponPocket;
    // Changed while Fire1 is still held, so the gun is put away at full spin.
    Player().ChangeWeapon(1);
    ASSERT_NE(Player().usingWeapon, &gun);
    Run(2);
    EXPECT_TRUE(gun.ready);
    EXPECT_EQ(gun.zSpeed, 15);
    Play("release Fire1");
    Player().ChangeWeapon(pocket);
    EXPECT_TRUE(gun.ready);
    EXPECT_EQ(gun.zSpeed, 15);
}

TEST_F(ArsenalTest, TwoPistolsFireInTurnOrTogether) {
    auto& guns = Give<DoublePistol>("DUAL-M9");
    std::vector<int> order;
    // Notes 1 for a shot from muzzle[1] and 0 otherwise, so the second muzzle is expected to
    // begin.
    for (int shot = 0; shot < 3; ++shot)
        order.push_back(guns.SpawnProjectile(kForward)->Position() == guns.muzzle[1]->Position());
    EXPECT_THAT(order, ElementsAre(1, 0, 1));
    guns.alternateFire = false;
    guns.SpawnProjectile(kForward);
    // Three single shots and one from both muzzles together: 3 + 2.
    EXPECT_EQ(FindAll<bullet>().size(), 5u);
}

TEST_F(ArsenalTest, ABowShootsOnlyOnceDrawnAndItsArrowSticks) {
    auto& weapon = Give<bow>("BOW");
    Wall(20);
    Pull(0.1f);
    EXPECT_EQ(weapon.ammo, 1) << "released before it was drawn";
    Run(0.5f);
    Pull(0.5f);
    Run(1);
    ASSERT_TRUE(FindFirst<Arrow>());
    // The arrow must rest within 1 cm of the wall's distance; 2.5 s later it has been removed.
    EXPECT_NEAR(FindFirst<Arrow>()->Position().z, kStand.z + 20, 0.01f);
    Run(2.5f);
    EXPECT_FALSE(FindFirst<Arrow>());
}

TEST_F(ArsenalTest, AFlameSpendsFuelByTimeAndBelongsToWhoeverHoldsIt) {
    auto& flamer = Give<Flamer>("FLAME");
    Pull(2);
    EXPECT_NEAR(flamer.currentammo, 30, 0.4f);
    // The weapon is changed before the trigger is released, so the change itself has to put the
    // flame out.
    Play("hold Fire1; wait 0.2; key 1; release Fire1");
    EXPECT_FALSE(flamer.GetFlamedamage->IsEnabled()) << "holstered with the trigger down";

    Unit& bot = Dummy(20);
    // A second flamer, made by hand for a bot, shows that the flame's owner is its holder and not
    // simply the player.
    auto& his = *Templates::Get("Weapon/FLAME").Instantiate().Get<Flamer>();
    his.Equip(bot);
    his.load();
    Run(0.5f);
    his.Fire(kForward, false);
    Step(2);
    EXPECT_EQ(his.GetFlamedamage->owner, &bot);
}

TEST_F(ArsenalTest, AScopeAppearsOnlyAfterAMoment) {
    for (const char* name : {"SVD", "TAC-50"}) {
        auto& rifle = Give<ScopedWeapon>(name);
        const Renderer& model = *rifle.Self().FindDeep("Item")->Get<Renderer>();
        // At 0.05 s after the tap the rifle's model is still drawn, and by 0.25 s the scope has
        // replaced it. Leaving the aim brings the model back.
        Play("tap Fire2; wait 0.05");
        EXPECT_TRUE(model.IsRunning() && !rifle.scope->IsActive()) << name;
        Run(0.2f);
        EXPECT_TRUE(!model.IsRunning() && rifle.scope->IsActive()) << name;
        ToggleAim();
        EXPECT_TRUE(model.IsRunning() && !rifle.scope->IsActive()) << name;
    }
}

TEST_F(ArsenalTest, ALauncherLocksOnToWhatItSeesAheadAndHoldsTheLockForASecond) {
    Hulk({10, 0, 30}); // outside the cone
    Vehicle& empty = Hulk({-3, 0, 50});
    // Seen from the origin, this hulk and the one before it lie about 2 and 3 degrees off the z
    // axis, the first about 18. The nearer wins while both are empty; an enemy in a seat outweighs
    // distance.
    Vehicle& driven = Hulk({3, 0, 90});
    auto& launcher = Give<Javelin>("FGM");
    ToggleAim();
    EXPECT_EQ(launcher.target, &empty);
    Unit& enemy = SpawnBot("ZuzuzoRoz/Light", {-80, 0, 80});
    driven.seats[0]->user = enemy;
    EXPECT_EQ(launcher.FindTarget(), &driven) << "an enemy's comes first";
    driven.seats[0]->user = nullptr;

    // The lock is complete between 1.5 and 2 s after aiming. Once the wall hides the target it
    // lasts another 0.8 s, but not 1.2 s.
    Run(1.5f);
    EXPECT_FALSE(launcher.HasLock());
    Run(0.5f);
    EXPECT_TRUE(launcher.HasLock());
    Wall(20);
    Run(0.8f);
    EXPECT_TRUE(launcher.HasLock());
    Run(0.4f);
    EXPECT_FALSE(launcher.IsLocking());
}

TEST_F(ArsenalTest, AGuidedMissileClimbsAndComesDownOnItsTarget) {
    Vehicle& tank = Hulk({0, 0, 140});
    Give("FGM");
    ToggleAim();
    Run(2.1f);
    Pull();
    // Held for the whole flight, which ends with the missile disabled and not yet gone, so that
    // its damage can still be read afterwards.
    const Ref<JavelinMissile> missile = FindFirst<JavelinMissile>();
    ASSERT_TRUE(missile);
    float highest = 0;
    // The comma operator records the height before the missile's state is asked, so the last step
    // counts too.
    ASSERT_TRUE(
        RunUntil([&] { return highest = std::max(highest, missile->Position().y), !missile->IsEnabled(); }, 15));
    EXPECT_GT(highest, 100);
    EXPECT_EQ(missile->blastParameter.Attack, missile->divingDamage);
    EXPECT_LE(tank.health, 0);
}

TEST_F(ArsenalTest, ARocketHurtsAVehicleButPassesThroughItsOwnersOwn) {
    Vehicle& own = Hulk({0, 0, 20});
    Vehicle& other = Hulk({0, 0, 40});
    Unit& gunner = Dummy(-20);
    // The gunner is entered as sitting in the nearer vehicle without being moved there. His rocket
    // must leave that one at its full 1000 and take between 400 and 700 from the other.
    gunner.auditorium = own.seats[0];
    Templates::Get("Projectile/rocket").Instantiate(kStand + Vec3{0, 1.5f, 10}).Get<bullet>()->owner = gunner;
    Run(0.7f);
    gunner.auditorium = nullptr;
    EXPECT_EQ(own.health, 1000);
    EXPECT_THAT(other.health, testing::AllOf(testing::Gt(300), testing::Lt(600)));
}

TEST_F(ArsenalTest, AChargeSticksWithinReachAndWaitsForTheNextPull) {
    Preferences::SetInt(Progress::GearStockKey(29), 1);
    auto& charge = Give<remoter>("C4");
    Pull();
    Run(1);
    EXPECT_FALSE(charge.bomb) << "nothing is in reach";

    Object& wall = Wall(1.5f);
    Pull(1.5f);
    ASSERT_TRUE(charge.bomb) << "the pull that places the last charge must not also set it off";
    const Ref<remoterBomb> bomb = charge.bomb;
    // The bomb has to travel with the wall it sticks to: the wall ends 41.5 m ahead, and the
    // victim at 39 m is hurt, far from where the charge was placed.
    wall.SetPosition(wall.Position() + kForward * 40.0f);
    Unit& victim = Dummy(39);
    // Putting the weapon away and taking it out again must not lose the hold on the bomb.
    Play("key 1; wait 0.5; key 3; wait 0.5");
    Pull();
    EXPECT_FALSE(bomb->IsEnabled());
    EXPECT_LT(victim.HP, kTough - 100);
}

TEST_F(ArsenalTest, AGrenadeComesOffAWallAtTwoFifthsOfItsSpeed) {
    Wall(1);
    // Starts 8 m up, so that it can meet the wall, turn back and go off before it reaches the
    // ground.
    auto& grenade = *Templates::Get("Projectile/frag").Instantiate(kStand + kUp * 8.0f).Get<Frag>();
    grenade.parameter.velocity = 10;
    grenade.flexible = 0.5f;
    ASSERT_TRUE(RunUntil([&] { return grenade.speed.z < 0; }, 1));
    EXPECT_NEAR(grenade.speed.z, -4, 0.01f);
    Player().vip = true;
    ASSERT_TRUE(RunUntil([&] { return !grenade.IsEnabled(); }, 3));
    EXPECT_GT(grenade.Position().y, 0);
}

TEST_F(ArsenalTest, OnlyFragsAndFlashbangsComeOffTheStoredStock) {
    // From a stock of 3, one is in hand and two are spare. After one throw the stored count is 2,
    // but it stays at 3 for the molotov.
    for (const auto& [name, id, left] : {std::tuple{"FRAG", 30, 2}, {"M84", 31, 2}, {"MOLOTOV", 25, 3}}) {
        Preferences::SetInt(Progress::GearStockKey(id), 3);
        Weapon& gear = Give(name);
        EXPECT_THAT((std::array{gear.ammo, gear.GetSpareAmmo()}), ElementsAre(1, 2)) << name;
        Pull();
        Run(1);
        EXPECT_EQ(Preferences::GetInt(Progress::GearStockKey(id)), left) << name;
    }
}

TEST_F(ArsenalTest, InjectorsRunOut) {
    Weapon& injector = Give("EPI");
    int healed = 0;
    // Five tries, each from 1 HP, outnumber the doses: three heal, and the other two find nothing
    // left.
    for (int use = 0; use < 5; ++use) {
        Player().HP = 1;
        Pull();
        Run(4);
        healed += Player().HP > 90;
    }
    EXPECT_EQ(healed, 3);
    EXPECT_FALSE(injector.HasAnyAmmo());
}

TEST_F(ArsenalTest, AMedicalKitIsUsedUpByThoseItHeals) {
    for (const float ahead : {20, 22, 24})
        Dummy(ahead).HP = 50;
    const Ref<FirstAidKit> kit =
        Templates::Get("Projectile/medical_kit").Instantiate(kStand + Vec3{1, 0.3f, 21}).Get<FirstAidKit>();
    // A life of 20 s rules out that the kit merely times out: with three wounded around it, it is
    // gone between 4.9 and 5.2 s.
    kit->parameter.survivalTime = 20;
    Run(4.9f);
    EXPECT_TRUE(kit);
    Run(0.3f);
    EXPECT_FALSE(kit);
}

TEST_F(ArsenalTest, ABulletChipsAWallAndAGrenadeOpensIt) {
    PlaceBuilding(Object::Create("Town"), "block_2", kStand + kForward * 30.0f, 90, "brick");
    FinishBuildings();
    Run(0.5f);
    // Sums over the models in the scene, since a building may consist of several.
    const auto voxels = [] {
        int count = 0;
        for (const auto& model : FindAll<Brikkel::VoxelObject>())
            count += model->GetVoxelCount();
        return count;
    };
    const int whole = voxels();
    Give("M9");
    Look(2.5f);
    Pull();
    Run(1);
    const int chipped = voxels();
    EXPECT_THAT(whole - chipped, testing::AllOf(testing::Gt(0), testing::Lt(5)));
    // With no velocity the grenade stays near where it is put, 6.6 m short of the building's
    // position, until it goes off within the 3.5 s.
    Templates::Get("Projectile/frag").Instantiate(kStand + Vec3{0, 0.3f, 23.4f}).Get<bullet>()->parameter.velocity = 0;
    Run(3.5f);
    EXPECT_GT(chipped - voxels(), 100);
}

class AttachmentTest : public ArsenalTest {
protected:
    // The part is marked as fitted just while the weapon is made, and unmarked again so that the
    // next part in a loop is tried alone. The weapon already in hand keeps it.
    Weapon& GiveWith(std::string_view part) {
        Preferences::SetInt(Progress::PartFittedKey(part, "SCAR"), 1);
        Weapon& weapon = Give("SCAR");
        Preferences::SetInt(Progress::PartFittedKey(part, "SCAR"), 0);
        return weapon;
    }
    // Holds the trigger until a bullet exists, then returns the first one found. An older bullet
    // could be taken for the new one, so callers in a loop let 2 s pass between shots. The
    // reference lasts no longer than the bullet.
    const bullet& Shoot() {
        Play("hold Fire1");
        RunUntil([] { return FindFirst<bullet>() != nullptr; }, 1);
        Play("release Fire1");
        return *FindFirst<bullet>();
    }
};

TEST_F(AttachmentTest, EachOpticZoomsAndShootsWhereItPoints) {
    for (const auto& [part, view] : {std::pair{"Binocular", 18},
                                     {"Scope8x", 15},
                                     {"HolographicScope", 20},
                                     {"RedDotScope", 20},
                                     {"SniperScope", 6}}) {
        SCOPED_TRACE(part);
        Weapon& weapon = GiveWith(part);
        ToggleAim();
        Run(1);
        const Camera& eye = *Camera::Main();
        const Object& optic = *weapon.Self().FindDeep(part);
        EXPECT_TRUE(optic.IsActive() && !weapon.parameters.WithOutScope->IsActive());
        EXPECT_NEAR(eye.fieldOfView, view, 0.01f);
        // Optics with a view of 15 or less are flattened: here Scope8x and SniperScope, but not
        // Binocular at 18.
        EXPECT_NEAR(optic.LocalScale().z, view <= 15 ? Weapon::kFlattenedScope : 1, 0.001f);
        // Vec2 drops the depth, leaving the distance from the line of sight: at most 2 mm for a
        // point 3.5 cm above the optic's origin, and 2 cm for the muzzle.
        EXPECT_LT(Length(Vec2(eye.Self().PointToLocal(optic.PointToWorld({0, 0.035f, 0})))), 0.002f);
        EXPECT_LT(Length(Vec2(eye.Self().PointToLocal(weapon.MuzzlePosition()))), 0.02f);
        ToggleAim();
    }
}

TEST_F(AttachmentTest, MuzzleDevicesHideTheShooterTheFlashOrSomeRecoil) {
    const float recoil = Give("SCAR").parameters.recoil;
    for (const std::string part : {"Silencer", "FlameDamper", "Compensator"}) {
        SCOPED_TRACE(part);
        Weapon& weapon = GiveWith(part);
        Shoot();
        EXPECT_TRUE(weapon.Self().FindDeep(part)->IsActive());
        EXPECT_EQ(Player().IsAttractHatred(), part != "Silencer");
        EXPECT_EQ(weapon.Self().FindDeep("Flash")->Get<ParticleSystem>()->IsPlaying(), part != "FlameDamper");
        EXPECT_FLOAT_EQ(weapon.parameters.recoil, recoil * (part == "Compensator" ? 0.8f : 1));
        Run(2);
    }
}

TEST_F(AttachmentTest, LargerMagazinesHoldMore) {
    for (const auto& [part, clip, spare] :
         {std::tuple{"Expansion1", 30, 195}, {"Expansion2", 35, 215}, {"Expansion3", 40, 235}}) {
        const Weapon& weapon = GiveWith(part);
        EXPECT_THAT((std::array{weapon.ammo, weapon.GetSpareAmmo()}), ElementsAre(clip, spare)) << part;
    }
}

TEST_F(AttachmentTest, SpecialRoundsAreTintedAndOnlyOneKindHarmsVehicles) {
    // One truck serves the three rounds, so its health carries over. The armour-piercing one has
    // to come last, as the 7 it takes would show in the checks after it.
    const Vehicle& truck = Hulk({0, 0, 60});
    for (const auto& [part, tint, health] : {std::tuple{"TracerBullet", Color{1, 0, 1, 0.5f}, 1000},
                                             {"HighSpeedBullet", Color{1, 1, 0, 0.5f}, 1000},
                                             {"ArmorPiercingBullet", Color{0, 1, 0, 0.5f}, 993}}) {
        GiveWith(part);
        EXPECT_EQ(Shoot().GetRenderer->materials[1]->color, tint) << part;
        Run(2);
        EXPECT_EQ(truck.health, health) << part;
    }
}

using SlowArmedBotsTest = PlayTest;

TEST_F(SlowArmedBotsTest, ThrowGrenadesFireRocketsAndDropCratesInAMatch) {
    Play("battle War_Snow_Small capture; idle");
    bool grenade = false, rocket = false, crate = false;
    // Looks once a second for up to 400 s and stops early when the three have been seen. An object
    // that comes and goes between two looks is missed.
    for (int second = 0; second < 400 && !(grenade && rocket && crate); ++second) {
        for (Unit* soldier : UnitManager::AliveUnitsOnTeam(0))
            soldier->needHelp |= second > 30; // few live long enough to run low
        Play("wait 1");
        grenade |= FindFirst<Frag>() != nullptr;
        rocket |= FindFirst<Missile>() != nullptr;
        crate |= FindFirst<AmmunitionResupply>() != nullptr;
    }
    EXPECT_TRUE(grenade);
    EXPECT_TRUE(rocket);
    EXPECT_TRUE(crate);
}

} // namespace
} // namespace Drevolt
