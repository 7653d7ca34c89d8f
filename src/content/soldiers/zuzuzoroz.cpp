/*
 * Turns each kind in the tuning's "zuzuzoroz" list into a template. The builder's constructor adds
 * the main components to the root, and Build then makes the parts and links them. The standing
 * model comes first, because the gun hangs from it and a rotor changes its hit box. After that a
 * kind with a "flight" entry gets a rotor and a body on its root, and any other kind gets a fallen
 * model, a waddle and a rolling sound.
 */
#include "content/soldiers/zuzuzoroz.h"

#include "ai/ai_brains_zuzuzoroz.h"
#include "content/soldiers/bot_parts.h"
#include "content/soldiers/pieces.h"
#include "content/weapons/weapons.h"
#include "core/units/helicopter_rotation.h"
#include "core/units/skins.h"
#include "core/units/unit_zuzuzoroz.h"
#include "core/units/zuzuzoroz_emote.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"

namespace Drevolt {
namespace {

constexpr const char *kBowl = "soldiers/zuzuzoroz_bowl", *kHats = "soldiers/zuzuzoroz_hats";
constexpr float kMass = 45, kLidMass = 2; ///< kg
// In metres of the model, before a kind's scale.
constexpr float kBowlRadius = 0.48f, kNeckHeight = 1.3f, kHeadRadius = 0.32f;
constexpr Vec3 kCenter{0, 0.9f, 0}, kHeadBone{0, 1.24f, 0.08f}, kHeadCenter{0, 1.48f, 0.08f};

/// Rocks the bowl from castor to castor as it rolls along.
class Waddle : public Component {
public:
    // Sits on the standing model and overwrites its local position and rotation each frame, so
    // that model has to rest at the root's origin.
    explicit Waddle(Unit& body) : unit_(body) {}

private:
    void OnFrame() override {
        // The phase grows with distance, not time: one full sway takes 2 pi / 3.5, about 1.8 m.
        // Vigour changes by up to 4 a second, so it needs a quarter of a second from rest to full.
        constexpr float kRadiansPerMetre = 3.5f, kRoll = 4, kLean = 5, kHop = 0.04f, kFullPace = 3, kEasing = 4;
        const float pace = Length(Flat(unit_->GetVelocity()));
        phase_ = Wrap(phase_ + pace * kRadiansPerMetre * Time::Delta(), 2 * kPi);
        // At 1.5 m/s the goal is 1.5 / 3 = 0.5, half the full sway; from 3 m/s on it stays at 1.
        vigour_ = MoveTowards(vigour_, Clamp01(pace / kFullPace), kEasing * Time::Delta());
        const float sway = vigour_ * std::sin(phase_);
        // The hop uses the size of the sway, so the bowl rises twice in each cycle, once to either
        // side. At full vigour and full sway that is 4 degrees of roll and 4 cm of height.
        Self().SetLocalPose(kUp * kHop * std::abs(sway), FromEuler(kLean * vigour_, 0, kRoll * sway));
    }

    Ref<Unit> unit_;
    float phase_ = 0, vigour_ = 0;
};

// Serves for one call of Build on one root. It keeps references to the root and its components, so
// it must not outlive them.
class ZuzuzoRozBuilder {
public:
    ZuzuzoRozBuilder(Object& root, const Data& kind)
        : root_(root), kind_(kind), scale_(kind["scale"].Float()), toilet_(root.Add<ToiletRagdoll>()),
          unit_(root.Add<Unit_ZuzuzoRoz>()), faces_(root.Add<FaceSkin>()),
          brains_(AddBrains<AIBrains_ZuzuzoRoz>(root, unit_)) {}

    void Build() {
        unit_.team = 1;
        unit_.customHp = kind_["health"].Float();
        unit_.customPacify = kind_["balance"].Float();
        unit_.toiletRagdoll = toilet_;
        faces_.unit = unit_;
        AddStanding();
        AddGun();
        // This object carries the turn that ToiletRagdoll::Upright gives, and AddFallen undoes it
        // for the model inside.
        toilet_.ragdollObj = root_.AddChild("Ragdoll", {}, ToiletRagdoll::Upright());
        toilet_.ragdollObj->SetActive(false);
        toilet_.ragdollRig = toilet_.ragdollObj->Add<RigidBody>(kMass);
        toilet_.ExplosionObj = AddHiddenEffect(root_, "zuzuzoroz_burst");
        // A flyer keeps the ragdoll object made above, but it stays switched off and gets no
        // model.
        if (const Data flight = kind_["flight"]) {
            AddRotor(flight);
        } else {
            AddFallen();
            toilet_.normalObj->Add<Waddle>(unit_);
            unit_.moveAudioSource = AddLoop("gurgle_loop", 2, 25);
            unit_.moveAudioSource->pitch = kind_["voice"].Float();
            unit_.moveAudioSource->volume = 0.5f;
            unit_.moveAudioSource->playOnEnable = true;
            // Silent at first; with playOnEnable set, enabling the source is enough to start it.
            unit_.moveAudioSource->SetEnabled(false);
        }
    }

private:
    /// Builds `parts` only the first time that a kind asks for `name`.
    MeshRenderer& Show(Object& object, const std::string& name, const std::function<ModelBuilder()>& parts) const {
        const auto build = [&] {
            return std::make_shared<ModelMesh>(parts().Build(Model::Load(kBowl)->SolidMaterial()));
        };
        // The key is the kind's key followed by the name, such as "Lightgun". All that `parts`
        // uses must follow from those two, or a later caller would get the mesh of an earlier one.
        return Resources::Cached<ModelMesh>(kind_.Key() + name, build)->AddTo(object);
    }

    ModelBuilder Gear() const { return Pieces("soldiers/zuzuzoroz_gear", {kind_["gear"].String()}); }
    ModelBuilder Gun() const { return Pieces("soldiers/zuzuzoroz_guns", {kind_["gun"].String()}); }

    void MakeHitBox(Collider& collider, int layer, float multiplier = 1) {
        collider.Self().tag = Tags::kRed;
        TakeShots(collider, unit_, layer, multiplier);
    }

    /// One for each hat; only the first is shown.
    static Refs<Object> AddHeads(Object& model) {
        Refs<Object> heads;
        const auto hats = Model::Load(kHats);
        // The first group gets no head. At least one more must follow it, as AddStanding reads the
        // front of the list. `hats` stays in scope because the span only borrows its groups.
        for (const Model::Group& hat : std::span(hats->Groups()).subspan(1)) {
            // Keyed by the hat alone, so all kinds share these models.
            const auto hatted = Resources::Cached<Model>("zuzuzoroz in " + hat.name, [&] {
                return std::make_shared<Model>(Model::Load("soldiers/zuzuzoroz_head")->With(hat.parts, "Head"));
            });
            Object& head = model.AddChild(hat.name);
            head.SetActive(heads.empty());
            hatted->AddSkinnedTo(head, head, kSoldierBoxesFrom);
            head.Add<Animator>("animations/zuzuzoroz.json");
            head.Add<ZuzuzoRozEmote>();
            heads.push_back(head);
        }
        return heads;
    }

    // Makes what is seen and hit while the body is up. The model is scaled as a whole, but what
    // hangs from the root is not, so those places are multiplied by the scale here.
    void AddStanding() {
        Object& model = root_.AddChild("Standing");
        model.SetLocalScale(Vec3(scale_));
        toilet_.normalObj = model;
        unit_.mainRenderer = Show(model, "standing", [&] { return Model::Load(kBowl)->Flattened().Add(Gear()); });
        faces_.head0 = AddHeads(model);
        for (Object* head : faces_.head0) {
            auto& neck = head->Add<SpringBone>();
            // Listed from the bottom up, so that the last is the head bone, which carries the hit
            // box.
            neck.bones = {head->FindDeep("LowerNeck"), head->FindDeep("UpperNeck"), head->FindDeep("Head")};
            neck.SetEnabled(false);
            // The sphere is placed from the bone, not from the model's origin: 1.48 - 1.24 = 0.24
            // m above it.
            Collider& hitBox = neck.bones.back()->Add<SphereCollider>(kHeadRadius, kHeadCenter - kHeadBone);
            MakeHitBox(hitBox.SetRole(ColliderRole::QueryOnly), Layers::kLimb,
                       SoldierTuning()["zuzuzorozHeadShot"].Float());
        }
        // The animator of the first head, the one that AddHeads leaves shown.
        unit_.GetAnimator = faces_.head0.front()->Get<Animator>();
        unit_.CenterPos = root_.AddChild("Center", kCenter * scale_);
        unit_.burn = AddHiddenEffect(root_, "soldier_fire", kCenter * scale_);
        brains_.viewRayOrigin = root_.AddChild("Eyes", kHeadCenter * scale_);

        // Standing on the ground at any scale: at 2 the capsule is 2.6 m high with its centre at
        // 1.3 m.
        const float height = kNeckHeight * scale_;
        toilet_.hitbox = root_.Add<CapsuleCollider>(kBowlRadius * scale_, height, kUp * height / 2.0f);
        MakeHitBox(toilet_.hitbox->SetRole(ColliderRole::QueryOnly), Layers::kSoldier);
    }

    void AddGun() {
        // A child of the standing model, so the gun and its muzzle share its scale and its waddle.
        Object& gun = toilet_.normalObj->AddChild("Gun", kind_["gunAt"].As<Vec3>());
        Show(gun, "gun", [&] { return Gun(); });
        unit_.weaponMeshTransform = gun;
        Object& muzzle = gun.AddChild("Muzzle", kForward * kind_["muzzle"].Float());
        // Apart from its model, so that a reload goes on while the model is swapped for the ragdoll.
        unit_.component = root_.AddChild("Weapon", kCenter).Add<Weapon>();
        // The kind's own weapon entries are laid over the "builtInWeapon" ones that all kinds
        // share.
        ConfigureWeapon(*unit_.component, kind_["weapon"].Over(SoldierTuning()["builtInWeapon"]), muzzle);
    }

    void AddFallen() {
        // The inverse cancels the turn of the ragdoll object, so the model has its usual pose
        // whenever that object is upright.
        Object& model = toilet_.ragdollObj->AddChild("Model", {}, Inverse(ToiletRagdoll::Upright()));
        model.SetLocalScale(Vec3(scale_));
        unit_.ragdollRenderer = Show(model, "fallen", [&] {
            // Only the first group of the bowl is used here, since the lid becomes a body of its
            // own below. It is copied into a builder because Add changes it.
            ModelBuilder parts = Model::Load(kBowl)->Groups().front().parts;
            return parts.Add(Gear()).Add(Gun(), Placement(kind_["gunAt"].As<Vec3>(), {25, 0, 0}));
        });
        // Made from the same hats in the same order as head0, so an index means the same hat in
        // both.
        faces_.head1 = AddHeads(model);
        toilet_.fireObj = AddHiddenEffect(model, "soldier_fire", kUp * 0.7f);

        // Round below and heavy above, so that it topples.
        MakeHitBox(model.AddChild("Bowl").Add<SphereCollider>(0.42f, Vec3{0, 0.42f, 0.05f}), Layers::kRagdoll);
        // Its underside is at 0.78 - 0.375 = 0.405 m, while the bowl's sphere reaches down to 0,
        // so the upright body rests on the sphere alone.
        MakeHitBox(model.AddChild("Tank").Add<BoxCollider>(Vec3{0.7f, 0.75f, 0.32f}, Vec3{0, 0.78f, -0.5f}),
                   Layers::kRagdoll);
        MakeHitBox(model.AddChild("Skull").Add<SphereCollider>(kHeadRadius, kHeadCenter), Layers::kRagdoll);
        toilet_.ragdollRig->angularDrag = 1.5f;
        toilet_.ragdollRig->restSpeed = 0.3f;

        const Model::Group& shape = Model::Load(kBowl)->GroupNamed("Lid");
        Object& lid = model.AddChild("Lid", shape.pivot);
        // The mesh is moved back by the pivot at which its object stands, so the lid looks unmoved
        // but turns about that point. With the pivot at 0.6 m, a corner at 0.9 m is stored as 0.3.
        Show(lid, "lid", [&] { return ModelBuilder().Add(shape.parts, Placement(-shape.pivot)); });
        lid.SetLayer(Layers::kDebris);
        lid.Add<BoxCollider>(Vec3{0.62f, 0.7f, 0.06f});
        toilet_.toiletLidRig = lid.Add<RigidBody>(kLidMass);
        // While kinematic, the lid stays in place on the model and forces do not move it.
        toilet_.toiletLidRig->SetKinematic(true);
    }

    /// A flyer has no ragdoll: it is a body from the start, and comes down whole.
    void AddRotor(const Data& flight) {
        toilet_.canRagdoll = false;
        // With no fallen model, the standing heads fill both lists.
        faces_.head1 = faces_.head0;
        // AddStanding made this capsule QueryOnly, so this has to run after it. The flyer's rigid
        // body is on the root and needs a shape to collide with.
        toilet_.hitbox->SetRole(ColliderRole::Solid);
        auto& rig = root_.Add<HelicopterRotation>();
        rig._rigidbody = root_.Add<RigidBody>(kMass);
        rig._rigidbody->SetKinematic(true);
        rig._rigidbody->SetCenterOfMass({}); // so low that it rolls upright after a crash
        rig.propellersForce = flight["lift"].Float();
        rig.mobility = flight["mobility"].Float();
        rig.fireHazard = {0, 0.04f, 0.004f};
        // LookRotation(kUp) turns the rotor's own z axis to point upwards.
        rig.propellers =
            Model::Load("soldiers/zuzuzoroz_rotor")
                ->AddTo(toilet_.normalObj->AddChild("Rotor", flight["rotorAt"].As<Vec3>(), LookRotation(kUp)));
        rig.fireFxs = {toilet_.normalObj->AddChild("Fire", kCenter).Add<ParticleSystem>("soldier_fire")};
        rig.aIBrainsZuzuzoRoz = brains_;
        // The brains and the rotation component each hold the other, so both must exist before
        // they are linked.
        brains_.helicopterRotation = rig;
        AddLoop("rotor_loop", 10, 160);
    }

    // Adds a looping sound to the root, placed in space: full volume within the first distance,
    // then fading towards the second.
    AudioSource& AddLoop(std::string_view sound, float fullWithin, float heardWithin) {
        auto& source = root_.Add<AudioSource>(Sounds::Get(sound));
        source.loop = true;
        source.spatialBlend = 1;
        source.minDistance = fullWithin;
        source.maxDistance = heardWithin;
        return source;
    }

    // Members are initialised in the order in which they are declared, so `kind_` must stay above
    // `scale_`, and `unit_` above `brains_`, which is built from it.
    Object& root_;
    Data kind_;
    float scale_;
    ToiletRagdoll& toilet_;
    Unit_ZuzuzoRoz& unit_;
    FaceSkin& faces_;
    AIBrains_ZuzuzoRoz& brains_;
};

} // namespace

void RegisterZuzuzoRoz() {
    const Data kinds = SoldierTuning()["zuzuzoroz"];
    // Each template keeps its own copy of the kind, because it is used after this loop and its
    // list are gone.
    for (const Data& kind : kinds.Items())
        Templates::Add("ZuzuzoRoz/" + kind.Key(), [kind](Object& root) { ZuzuzoRozBuilder(root, kind).Build(); });
}

} // namespace Drevolt
