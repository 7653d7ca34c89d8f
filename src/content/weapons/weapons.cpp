// Puts a carried item together:
//
//     the weapon, with its animator and sounds
//         AIPos               a bot's model; he keeps only this and the muzzle
//         Muzzle              where shots start, with the flash
//         Mount/Rig           moved by the animation
//             Item            the model and its attachments
//             R_arms, A_arms
#include "content/weapons/weapons.h"

#include "combat/weapons/consumables.h"
#include "combat/weapons/firearms.h"
#include "combat/weapons/first_person_arms.h"
#include "combat/weapons/melee_weapon.h"
#include "content/weapons/configuration.h"
#include "content/weapons/item_models.h"
#include "content/weapons/projectiles.h"
#include "content/weapons/records.h"
#include "content/weapons/scope_views.h"

namespace Drevolt {
namespace {

using namespace Arsenal;

constexpr float kOpticEyeRelief = 0.17f;       ///< m from the eye to the rail's middle
constexpr Vec3 kEjectionPort{0.025f, 0, 0.1f}; ///< m from the bore's line above the grip

/// A weapon being built.
struct Frame {
    // These are references into `Build`, and the frame ends with it. Handlers that stay in the
    // animator must therefore not capture the frame.
    const Data& record;
    Object& item;
    Object& muzzle;
    Animator& animator;

    /// Shows an effect at a place of the model. It is a child of the muzzle, so that a bot keeps it.
    Object& Pin(Object& effect, std::string_view place) const {
        // The position set here holds for the start; the entry in `pins` pairs the effect with its
        // place for later. `AddArms` must have run, as it adds the `FirstPersonArms` found here,
        // and the model must have the place.
        effect.SetPosition(item.Find(place)->Position());
        item.GetInParents<FirstPersonArms>()->pins.push_back({effect, item.Find(place)});
        return effect;
    }
    // Ties an event of the animation to a method. The handler captures the weapon and the method,
    // not this frame.
    template <class Class> void Bind(std::string event, Class& weapon, void (Class::*operation)()) const {
        animator.OnEvent(std::move(event), &weapon, [&weapon, operation] { (weapon.*operation)(); });
    }
    // The handler keeps `sound` as a view and looks it up when the event comes, so pass a literal
    // or other text that lives as long as the weapon.
    void BindSound(std::string event, Weapon& weapon, std::string_view sound) const {
        animator.OnEvent(std::move(event), &weapon,
                         [&weapon, sound] { weapon.Get<AudioSource>()->PlayOneShot(Sounds::Get(sound)); });
    }
};

// What each class needs beyond the common frame.
void Finish(Weapon&, const Frame&) {}
void Finish(ScopedWeapon& rifle, const Frame&) { AddScopeView(rifle); }

void Finish(Javelin& launcher, const Frame& frame) {
    // The launcher samples from the same muzzle from which its shots start.
    launcher.pointSampler = frame.muzzle;
    AddLockOnView(launcher);
}

void Finish(shotgun& gun, const Frame& frame) {
    frame.Bind("NewShell", gun, &shotgun::NewShell);
    frame.Bind("fillAllShell", gun, &shotgun::fillAllShell);
    frame.BindSound("Pump", gun, "pump");
}

void Finish(minigun& gun, const Frame& frame) {
    gun.barrels = frame.item.Find("barrels");
    // The loop runs from the moment it is enabled but at zero volume, so the spin is heard only
    // once the volume is raised.
    gun.motor = gun.barrels->Add<AudioSource>(Sounds::Get("minigun_spin_loop"));
    gun.motor->loop = gun.motor->playOnEnable = true;
    gun.motor->volume = 0;
}

void Finish(DoublePistol& guns, const Frame& frame) {
    constexpr Vec3 kApart{0.012f, 0, 0}; // both stay on the line of sight
    frame.record.Read("alternateFire", guns.alternateFire);
    // Index 0 is the right muzzle and the flash at "Bore", index 1 the left muzzle and the flash
    // at "SecondBore". The muzzles are 24 mm apart.
    guns.muzzle = {frame.muzzle.AddChild("Right", kApart), frame.muzzle.AddChild("Left", -kApart)};
    Object& second = frame.Pin(frame.muzzle.AddChild("SecondFlash"), "SecondBore");
    // Has to come before the exchange below, which takes `sparks` out of the parameters and leaves
    // null there. The record must have a "flash", or there is nothing to copy the scale from.
    second.SetLocalScale(guns.parameters.sparks->Self().LocalScale());
    guns.muzzleFlash = {std::exchange(guns.parameters.sparks, nullptr),
                        second.Add<ParticleSystem>(frame.record["flash"].String())};
}

void Finish(bow& weapon, const Frame& frame) {
    weapon.arrowMesh = frame.item.FindDeep("arrow")->Get<MeshRenderer>();
    frame.Bind("HideArrow", weapon, &bow::HideArrow);
    frame.Bind("ShowArrow", weapon, &bow::ShowArrow);
}

void Finish(Flamer& flamer, const Frame& frame) {
    // The visible flame and the part that does damage are separate: the nozzle follows the bore,
    // while the emitter stays at the muzzle.
    Object& nozzle = frame.Pin(frame.muzzle.AddChild("Nozzle"), "Bore");
    nozzle.SetLayer(Layers::kEffects); // the flame is in the world, where walls hide it
    flamer.particleSystems = {nozzle.Add<ParticleSystem>("flame_jet", ParticleSystem::Start::WhenEnabled)};
    // The particle system starts with its object, so a rate of zero keeps the flame off until the
    // weapon raises it.
    flamer.particleSystems[0]->SetEmissionRate(0);
    Object& emitter = frame.muzzle.AddChild("Emitter");
    // The projectile is built once, straight into the weapon, instead of for every shot. Its
    // record must be of a class that brings a `flamedamage`, which stays disabled until needed.
    flamer.parameters.bulletAsset.BuildInto(emitter);
    flamer.GetFlamedamage = emitter.Get<flamedamage>();
    flamer.GetFlamedamage->SetEnabled(false);
}

void Finish(shield& weapon, const Frame& frame) {
    constexpr Vec3 kCover{0.68f, 1.7f, 0.04f}, kMiddle{0, -0.3f, 0}; // larger than the model, to cover the legs
    Object& guard = *frame.item.Find("guard");
    // The bot's model is one merged mesh without a "guard" of its own, so an empty child takes
    // over the position and turn of the player's guard. Both then get the same box.
    Object& botsGuard = weapon.AIPos->AddChild("guard", guard.LocalPosition(), guard.LocalRotation());
    botsGuard.SetLayer(Layers::kEffects);
    // Query-only boxes can be found by rays and overlap tests but push nothing, so the shield does
    // not shove its holder.
    for (Object* holder : {&guard, &botsGuard})
        holder->Add<BoxCollider>(kCover, kMiddle).SetRole(ColliderRole::QueryOnly);
}

void Finish(MeleeWeapon& blade, const Frame& frame) {
    frame.record.Read("damage", blade.damage);
    frame.record.Read("range", blade.range);
    frame.record.Read("force", blade.force);
    blade.hitSound = Sounds::Get("impact_flesh");
}

void Finish(LongDistanceConsumables& gear, const Frame& frame) {
    frame.record.Read("shopId", gear.shopId);
    frame.Bind("SpawnThrowable", gear, &LongDistanceConsumables::SpawnThrowable);
    frame.Bind("Setmolotov", gear, &LongDistanceConsumables::Setmolotov);
    // Only a model with a "Wick" gets flames; for other gear the search gives null and the block
    // is skipped. Both flames stay inactive until they are lit.
    if ((gear.molotovR = frame.item.Find("Wick"))) {
        gear.molotovL = gear.molotovR->AddChild("Rag", {-0.025f, -0.04f, -0.01f});
        for (Object* flame : {gear.molotovL, gear.molotovR}) {
            flame->Add<ParticleSystem>("wick", ParticleSystem::Start::WhenEnabled);
            flame->SetActive(false);
        }
    }
}

void Finish(syringes& injector, const Frame& frame) {
    Object& liquid = *frame.item.Find("liquid");
    // "Level" is put where the liquid is and becomes its parent, so scaling it raises or lowers
    // the liquid from that point.
    injector.LiquidMesh = frame.item.AddChild("Level", liquid.LocalPosition());
    injector.LiquidMesh->SetLocalScale(Vec3(syringes::kLiquidScale));
    liquid.SetParent(injector.LiquidMesh);
    frame.Bind("inject", injector, &syringes::inject);
    frame.Bind("PlayAnime", injector, &syringes::PlayAnime);
}

void Finish(remoter& charge, const Frame& frame) {
    charge.meshRenderer = frame.item.Find("charge")->Get<Renderer>();
    charge.BombRemoter = frame.item.Find("detonator")->Get<Renderer>();
    frame.Bind("SetBomb", charge, &remoter::SetBomb);
    frame.BindSound("SetBomb", charge, "beep");
}

/// Works out the aiming poses from the model's "Sight" and "Rail", and returns a point on the line of sight.
Vec3 SetPoses(Weapon& weapon, const Object& item, const Data& record) {
    weapon.newGun = true;
    // All three start at the hip pose, so an item without sights does not move when aiming.
    weapon.normalposition = weapon.aimposition = weapon.aimpositionWithoutParts = record["hip"].As<Vec3>();
    weapon.runposition = record["run"].As<Vec3>();
    weapon.runXrotation = record["runTurn"][0].Float();
    weapon.runYrotation = record["runTurn"][1].Float();
    // Without a "Sight" there is nothing to line up, and a "Rail" is not considered either. The
    // eye is at the origin and the model at the hip pose, so seen from the model the eye is at the
    // negated pose.
    const Object* sight = item.Find("Sight");
    if (!sight)
        return -weapon.normalposition;
    const Vec3 irons = sight->LocalPosition();
    // Puts the sight straight ahead of the eye at the distance "eye". With the sight at (0, 0.08,
    // 0.1) and an "eye" of 0.3 the pose is (0, -0.08, 0.2), which brings the sight to (0, 0, 0.3).
    weapon.aimposition = weapon.aimpositionWithoutParts = kForward * record["eye"].Float() - irons;
    const Object* rail = item.Find("Rail");
    if (!rail)
        return irons;
    const Vec3 optic = rail->LocalPosition() + kUp * kOpticHeight;
    // With a rail the main pose is for an optic; `aimpositionWithoutParts` keeps the one for the
    // irons.
    weapon.aimposition = kForward * kOpticEyeRelief - optic;
    // Halfway between both lines of sight, since one muzzle serves both. With irons at a height of
    // 0.08 and the optic at 0.095 it lies at 0.0875, 7.5 mm from either.
    return (irons + optic) / 2.0f;
}

// Runs after `ConfigureFrom`, which fills the parameters, and before `Finish`, where a pair of
// pistols takes the pinned sparks away.
void AddShotEffects(Weapon& weapon, const Frame& frame) {
    const Object* bore = frame.item.Find("Bore");
    if (weapon.parameters.sparks)
        frame.Pin(weapon.parameters.sparks->Self(), "Bore");
    // The port takes its height from the bore: a bore at 0.06 gives (0.025, 0.06, 0.1). A record
    // with "shells" therefore needs a model with a "Bore".
    if (frame.record["shells"].Bool())
        weapon.parameters.ballistics =
            frame.item.AddChild("Port", kEjectionPort + kUp * bore->LocalPosition().y).Add<ParticleSystem>("shell");
    if (frame.record["echo"].Bool()) {
        // The echo has a source and an object of its own, so its distances do not alter the
        // weapon's other sounds.
        weapon.audioSource = weapon.Self().AddChild("Echo").Add<AudioSource>(Sounds::Get("shot_echo"));
        weapon.audioSource->spatialBlend = 1;
        weapon.audioSource->minDistance = 25;
    }
    frame.BindSound("ShellSound", weapon, "shell_insert");
}

Animator& AddMoves(Object& root, const Data& record) {
    auto& animator = root.Add<Animator>("animations/weapons/" + record["moves"].String() + ".json");
    animator.SetFloat("draw time", record["leadTime"].Float());
    // "reloadMove" sets the length of the movement where it differs from the time the reload
    // takes; otherwise "FillingTime" serves for both.
    animator.SetFloat("reload time", record["reloadMove"].Or(record["FillingTime"].Float()));
    return animator;
}

// The steps depend on each other: the arms search the finished item, the muzzle needs the line
// from `SetPoses`, and effects need both the configuration and the arms. `Finish` comes last, when
// it can rely on everything else.
template <class Class> void Build(Object& root, const Data& record, const Template& projectile) {
    root.SetLayer(Layers::kFirstPerson);
    if (record["holdToAim"].Or(false))
        root.tag = Tags::kSpecialFire;
    Class& weapon = root.Add<Class>();
    // Set before `ConfigureFrom`, which leaves a projectile that is already there in place.
    weapon.parameters.bulletAsset = projectile;

    Object& mount = root.AddChild("Mount");
    Object& rig = mount.AddChild("Rig");
    Object& item = rig.AddChild("Item", {}, FromEuler(record["tilt"].Or(Vec3{})));
    AddItemModel(item, record, weapon.parameters);
    AddArms(mount, rig, item, record);
    // `Search::All` includes the inactive attachments, which would otherwise cast shadows once
    // fitted. Renderers added later are not covered.
    for (Renderer* part : mount.AllInTree<Renderer>(Search::All))
        part->shadows = ShadowMode::Off;

    weapon.AIPos = root.AddChild("AIPos");
    weapon.AIPos->SetLayer(Layers::kLargeDetail);
    AddBotModel(*weapon.AIPos, record);

    const Vec3 line = SetPoses(weapon, item, record);
    // Sideways and in height the muzzle lies on the line of sight, so shots go where the sights
    // point; only the distance forward comes from the record.
    Object& muzzle = root.AddChild("Muzzle", {line.x, line.y, record["muzzle"].Float()});
    ConfigureFrom(weapon, record, muzzle);
    const Frame frame{record, item, muzzle, AddMoves(root, record)};
    AddShotEffects(weapon, frame);
    Finish(weapon, frame);

    if (const Data level = record["level"]) { // undoes the pitch at which the player holds it
        // Both are moved under the mount before it is turned, so that they turn with the model.
        muzzle.SetParent(&mount);
        weapon.AIPos->SetParent(&mount);
        mount.SetLocalEuler({level.Float(), 0, 0});
    }
}

/// They are worn, so nothing is in the hand.
void BuildGoggles(Object& root, const Data& record, const Template&) {
    auto& goggles = root.Add<NVDevice>();
    ConfigureFrom(goggles, record, root);
    // Full volume at practically any distance, so the sounds do not fade for the wearer.
    root.Get<AudioSource>()->minDistance = Physics::kFar;
    goggles.enableClip = Sounds::Get("goggles_on");
    goggles.disableClip = Sounds::Get("goggles_off");
    AddGogglesView(goggles);
}

// Class and projectile are resolved here, so a wrong name in a record fails during registration.
Template::Builder BuilderOf(const Data& record) {
    static const std::map<std::string_view, void (*)(Object&, const Data&, const Template&)> kClasses{
        {"Weapon", Build<Weapon>},     {"shotgun", Build<shotgun>},
        {"sniper", Build<sniper>},     {"NearGun", Build<NearGun>},
        {"minigun", Build<minigun>},   {"DoublePistol", Build<DoublePistol>},
        {"bow", Build<bow>},           {"Flamer", Build<Flamer>},
        {"Javelin", Build<Javelin>},   {"knife", Build<knife>},
        {"AXE", Build<AXE>},           {"LongDistanceConsumables", Build<LongDistanceConsumables>},
        {"syringes", Build<syringes>}, {"remoter", Build<remoter>},
        {"shield", Build<shield>},     {"NVDevice", BuildGoggles}};
    const auto found = kClasses.find(record["class"].String());
    if (found == kClasses.end())
        record["class"].Fail("is no class of weapon");
    const Template projectile = record["projectile"] ? ProjectileTemplate(record["projectile"]) : Template();
    // The record is captured by reference, so it must outlive the template. Those from `Items()`
    // do, as that list is static; a temporary would not.
    return [&record, projectile, build = found->second](Object& root) { build(root, record, projectile); };
}

} // namespace

void RegisterWeapons() {
    // Must come first: `BuilderOf` asks for projectiles by name, and these have to be registered
    // by then.
    RegisterProjectiles();
    for (const Data& record : Items())
        Templates::Add("Weapon/" + record["name"].String(), BuilderOf(record));
}

// Appends one entry per item, in the order of `Items()`, and clears nothing, so a second call
// would add them all again.
void FillCatalogue(WeaponCatalogues& catalogue) {
    for (const Data& record : Items()) {
        auto entry = std::make_shared<WeaponCatalogues::WeaponIndex>();
        // The same name that `RegisterWeapons` puts after "Weapon/", so an entry leads to its
        // template.
        entry->name = entry->AssetPathName = record["name"].String();
        entry->image = ItemPicture(record);
        entry->type = record["type"].OneOf<WeaponCatalogues::WeaponType>({"Primary", "Secondary", "Gear", "LargeGear"});
        catalogue.data.push_back(std::move(entry));
    }
}

} // namespace Drevolt
