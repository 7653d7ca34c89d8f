/*
 * Turns projectile records into templates and registers the effects that hits leave. `BuilderOf`
 * resolves a record and looks up its class; the builder it returns runs `Build` for that class,
 * which reads the flight figures, adds body and trail, and hands over to the `Finish` overload
 * that fits. Those overloads rely on what `Build` has already set, above all the renderer and
 * `strengthMult`. Bodies are cached by model and tracer colour, so shots of one kind share a mesh.
 */
#include "content/weapons/projectiles.h"

#include "combat/projectiles/grenades.h"
#include "combat/projectiles/hit_effects.h"
#include "combat/projectiles/missiles.h"
#include "combat/projectiles/special_projectiles.h"
#include "content/weapons/records.h"
#include "engine/data/assets.h"
#include "engine/render/effects/particles.h"
#include "engine/render/effects/ribbons.h"
#include "engine/render/models/model.h"
#include "engine/scene/resources.h"

namespace Drevolt::Arsenal {
namespace {

constexpr Color kFireLight = Color::Hex(0xffa040);
constexpr float kCrateMass = 12; ///< kg

// Filled by position, so the order here must match the fields of `BlastParameter`; several
// neighbours are plain floats, and swapping two would still compile. The figures lie in a nested
// "blast" record, not in `record` itself.
BlastBullet::BlastParameter ReadBlast(const Data& record) {
    const Data blast = record["blast"];
    return {blast["Attack"].Float(),        blast["BlastPower"].Float(),     blast["pushPower"].Float(),
            blast["PowerRan"].Float(),      blast["PowerCurve"].As<Curve>(), blast["BlastRan"].Float(),
            blast["BlastCurve"].As<Curve>()};
}

// Most figures go into `parameter`, but the last four belong to the shot itself. This has to run
// before `Finish`, because `Arm` tests `strengthMult`.
void ReadFlight(bullet& shot, const Data& record) {
    bullet::Parameter& tuning = shot.parameter;
    record.Read("velocity", tuning.velocity);
    record.Read("explosiveness", tuning.explosiveness);
    record.Read("survivalTime", tuning.survivalTime);
    record.Read("firepower", tuning.firepower);
    record.Read("impactPower", tuning.impactPower);
    record.Read("potholeScaling", tuning.potholeScaling);
    record.Read("crashfree", tuning.crashfree);
    record.Read("ArmorPiercingBullet", tuning.ArmorPiercingBullet);
    record.Read("haveAudio", tuning.haveAudio);
    record.Read("AudioSetting", tuning.AudioSetting);
    record.Read("FalldownSetting", tuning.FalldownSetting);
    record.Read("WeakenSetting", tuning.WeakenSetting);
    record.Read("FallingMultiplier", shot.FallingMultiplier);
    record.Read("isExplosionVoxel", shot.isExplosionVoxel);
    record.Read("radius", shot.radius);
    record.Read("strengthMult", shot.strengthMult);
}

/// In one piece. A tracer's glow is its second material, which special rounds tint.
Renderer* AddBody(Object& root, const Data& record) {
    const std::string tracer = record["tracer"].Or("");
    // A named model wins. With a tracer colour alone the body is the common tracer model, and with
    // neither the projectile has no body, so the result is null.
    const std::string model = record["model"].Or(tracer.empty() ? "" : "projectiles/tracer");
    if (model.empty())
        return nullptr;
    // The tracer's colour is part of the key because it ends up in the cached materials. Without
    // it, two colours of one model would both get the colour built first.
    const auto body = Resources::Cached<ModelMesh>("projectile " + model + tracer, [&] {
        auto built = std::make_shared<ModelMesh>(Model::Load("weapons/" + model)->Flattened().Build());
        // Only the last material is replaced, so the rest of the model keeps its own look.
        if (!tracer.empty())
            built->materials.back() = Material::Make(Material::Kind::Unlit, record["tracer"].As<Color>());
        return built;
    });
    MeshRenderer& renderer = body->AddTo(root);
    renderer.shadows = ShadowMode::Off;
    return &renderer;
}

void AddTrail(Object& root, Color color) {
    auto& trail = root.Add<TrailRenderer>();
    trail.time = 0.25f;
    trail.width = 0.04f;
    trail.endWidth = 0.015f;
    trail.additive = 0.2f;
    trail.color = color;
    // The same colour with zero alpha, so the trail fades out without shifting its hue.
    trail.endColor = color.WithAlpha(0);
}

AudioSource& AddSound(Object& object, std::string_view name, float fullVolumeWithin, float heardWithin) {
    auto& source = object.Add<AudioSource>(Sounds::Get(name));
    // 1 makes the sound fully positional, which the two distances need to have an effect.
    source.spatialBlend = 1;
    source.minDistance = fullVolumeWithin;
    source.maxDistance = heardWithin;
    return source;
}

void AddFireLight(Object& object, float range) {
    auto& light = object.Add<Light>();
    light.color = kFireLight;
    light.intensity = 1.6f;
    light.range = range;
}

/// Returns the effect of the blast, if it has one.
ParticleSystem* Arm(Explosive& explosive, const Data& record) {
    Object& root = explosive.Self();
    AddSound(root, record["sound"].String(), 18, 450);
    explosive.hitLayer = Layers::kMarkable | MaskOf(Layers::kVehicle);
    // `strengthMult` comes from `ReadFlight`. At zero or below, `expTrans` is left as it was.
    if (explosive.strengthMult > 0)
        explosive.expTrans = {root};
    const std::string effect = record["effect"].Or("");
    if (effect.empty())
        return nullptr;
    Object& blast = root.AddChild("Blast");
    // The size is set on the child, so scaling the blast leaves the body of the projectile alone.
    blast.SetLocalScale(Vec3(record["effectSize"].Or(1.0f)));
    return &blast.Add<ParticleSystem>(effect);
}

// Wraps the single renderer in a list. A projectile without a body gives an empty list, not one
// that holds null, so loops over it need no check.
Refs<Renderer> BodyOf(const bullet& shot) {
    return shot.GetRenderer ? Refs<Renderer>{shot.GetRenderer} : Refs<Renderer>{};
}
Template ExplosionOf(const Data& record) { return Templates::Find(record["explosion"].Or("")); }

// What each class needs beyond its flight.
void Finish(bullet&, const Data&) {}
void Finish(SlugBullet& slug, const Data& record) { slug.explosion = ExplosionOf(record); }

void Finish(BlastBullet& shell, const Data& record) {
    shell.blastParameter = ReadBlast(record);
    shell.mesh = BodyOf(shell);
    shell.particles2 = Arm(shell, record);
    // Only records that ask for an exhaust get one. It sits 0.3 m behind the origin and starts
    // with its object; otherwise `particles1` is not set here.
    if (record["exhaust"].Or(false))
        shell.particles1 = shell.Self()
                               .AddChild("Exhaust", {0, 0, -0.3f})
                               .Add<ParticleSystem>("rocket_trail", ParticleSystem::Start::WhenEnabled);
}

void Finish(Missile& missile, const Data& record) {
    // The cast picks the overload for the base class. Without it this function would call itself
    // without end.
    Finish(static_cast<BlastBullet&>(missile), record);
    AddFireLight(missile.Self(), 5);
}

void Finish(JavelinMissile& missile, const Data& record) {
    // Goes up one step only, to `Missile`, which in turn calls the one for `BlastBullet`; so the
    // missile gets its blast, exhaust and light exactly once.
    Finish(static_cast<Missile&>(missile), record);
    missile.flightSound = Sounds::Get("rocket_flight");
}

void Finish(Frag& grenade, const Data& record) {
    grenade.grenadeParameter = ReadBlast(record);
    grenade.grenadeMesh = BodyOf(grenade);
    grenade.range = 0.06f;
    grenade.flexible = 0.4f;
    // The returned effect is not needed here; `Arm` is called for the sound, layers and child it
    // adds.
    Arm(grenade, record);
}

void Finish(MolotovGrenade& bottle, const Data& record) {
    bottle.explosionConfiguration = ReadBlast(record);
    bottle.renderers = BodyOf(bottle);
    bottle.bounciness = 0.1f;
    bottle.bounceDrag = 0.5f;
    bottle.explosion = ExplosionOf(record);
    Arm(bottle, record);
}

void Finish(ImpactGrenade& grenade, const Data& record) {
    grenade.explosionConfiguration = ReadBlast(record);
    grenade.renderers = BodyOf(grenade);
    Arm(grenade, record);
}

void Finish(remoterBomb& charge, const Data& record) {
    charge.explosionConfiguration = ReadBlast(record);
    // `BombRenderer` takes the one renderer directly, where the grenades take a list. Without a
    // body it is null.
    charge.BombRenderer = charge.GetRenderer;
    charge.explosion = ExplosionOf(record);
    Arm(charge, record);
}

// Here the body is required: its bounds give the size of the collider, so the record must name a
// model or a tracer.
void Finish(SupplyCrate& crate, const Data&) {
    Object& root = crate.Self();
    const Bounds& bounds = crate.GetRenderer->mesh->bounds;
    // Replaces the effects layer that `Build` has set; further down, the shadows that `AddBody`
    // switched off come back on.
    root.SetLayer(Layers::kDebris);
    root.SetLocalScale(Vec3(1.6f)); // larger than in the hand, to be found
    root.Add<BoxCollider>(bounds.Size(), bounds.Center());
    root.Add<RigidBody>(kCrateMass).continuous = true;
    crate.GetRenderer->shadows = ShadowMode::On;
}

// The order matters: `Finish` reads figures set by `ReadFlight` and the renderer set by `AddBody`,
// and may override the layer and shadows chosen before it.
template <class Class> void Build(Object& root, const Data& record) {
    root.SetLayer(Layers::kEffects);
    Class& shot = root.Add<Class>();
    ReadFlight(shot, record);
    shot.GetRenderer = AddBody(root, record);
    // A trail is added only if the record has one, and the value itself is its colour.
    if (const Data trail = record["trail"])
        AddTrail(root, trail.As<Color>());
    Finish(shot, record);
}

// Looks up the class at once, so a wrong name in a record fails when the builder is requested and
// not when a shot is built. To add a class, enter it here and give it a `Finish` if the overload
// for its base is not enough.
Template::Builder BuilderOf(const Data& row) {
    static const std::map<std::string_view, void (*)(Object&, const Data&)> kClasses{
        {"bullet", Build<bullet>},
        {"Arrow", Build<Arrow>},
        {"SlugBullet", Build<SlugBullet>},
        {"flamedamage", Build<flamedamage>},
        {"BlastBullet", Build<BlastBullet>},
        {"Missile", Build<Missile>},
        {"JavelinMissile", Build<JavelinMissile>},
        {"Frag", Build<Frag>},
        {"MolotovGrenade", Build<MolotovGrenade>},
        {"GrenadeBullet", Build<GrenadeBullet>},
        {"GrenadeLauncherProjectile", Build<GrenadeLauncherProjectile>},
        {"remoterBomb", Build<remoterBomb>},
        {"FirstAidKit", Build<FirstAidKit>},
        {"AmmunitionResupply", Build<AmmunitionResupply>}};
    const Data record = ProjectileRecord(row);
    const auto found = kClasses.find(record["class"].String());
    if (found == kClasses.end())
        record["class"].Fail("is no class of projectile");
    // The record is captured by value because `record` is local and the builder outlives this
    // call.
    return [record, build = found->second](Object& root) { build(root, record); };
}

// Layer and scale are set on the very object that is passed, so a caller who wants the root left
// at its own size passes a child.
ParticleSystem& AddEffect(Object& root, std::string_view effect, float size = 1) {
    root.SetLayer(Layers::kEffects);
    root.SetLocalScale(Vec3(size));
    return root.Add<ParticleSystem>(effect, ParticleSystem::Start::WhenEnabled);
}

void RegisterEffects() {
    Templates::Add("Effect/Impact", [](Object& root) {
        AddEffect(root, "impact");
        root.Add<AutoDestory>();
    });
    Templates::Add("Effect/BloodDrop", [](Object& root) {
        auto& drop = root.Add<InjuryEffects>();
        drop.spray = AddEffect(root.AddChild("Spray"), "wound");
        drop.teamColors = kBloodColors;
    });
    Templates::Add("Effect/SlugBurst", [](Object& root) {
        // Turned so that the child's forward axis points up in the root's frame. The scale of 0.16
        // applies to the child alone.
        AddEffect(root.AddChild("Burst", {}, LookRotation(kUp)), "explosion", 0.16f);
        root.Add<AutoDestory>();
    });
    Templates::Add("Effect/Detonation", [](Object& root) {
        AddEffect(root, "explosion", 1.6f);
        AddSound(root, "explosion_far", 60, 900);
        // "shockWave" is a record within "charge" and must hold a "blast" of its own, since that
        // is where `ReadBlast` looks. "charge" is resolved through its bases first, so the block
        // may also come from a record it is "like".
        root.Add<BurstAttack>().explosionConfiguration =
            ReadBlast(ProjectileRecord(Assets::Json("weapons/projectiles.json")["charge"])["shockWave"]);
    });
    Templates::Add("Effect/GroundFire", [](Object& root) {
        // The object removes itself when the particles have ended, and the crackle and glow on it
        // go too.
        AddEffect(root, "ground_fire").destroyWhenDone = true;
        AudioSource& crackle = AddSound(root, "fire_loop", 5, 50);
        crackle.loop = crackle.playOnEnable = true;
        AddFireLight(root.AddChild("Glow", {0, 0, 1}), 8);
        root.Add<GroundFire>();
    });
}

} // namespace

void RegisterProjectiles() {
    // Rows with neither "class" nor "like" are skipped, as they describe no projectile. A row with
    // only "like" gets its class from its base.
    for (const Data& row : Assets::Json("weapons/projectiles.json").Items())
        if (row["class"] || row["like"])
            Templates::Add("Projectile/" + row.Key(), BuilderOf(row));
    RegisterEffects();
}

// A name must already be registered, so `RegisterProjectiles` has to run before anyone asks by
// name.
Template ProjectileTemplate(const Data& nameOrRecord) {
    if (nameOrRecord.IsString())
        return Templates::Get("Projectile/" + nameOrRecord.String());
    // A record given in place gets a builder of its own but carries the name of the projectile it
    // is "like". It is returned without being registered, so the named template stays as it was.
    return {"Projectile/" + nameOrRecord["like"].String(), BuilderOf(nameOrRecord)};
}

} // namespace Drevolt::Arsenal
