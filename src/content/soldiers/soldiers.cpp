/*
 * Puts together the bots, the player's body, a posed figure and portraits. A fighting soldier has
 * two copies of one skeleton below his root: the animated one, which the rig bends, and a hidden
 * one with rigid bodies and joints. AddSoldier builds and links both, DressBoth then hangs the
 * same skins on each, and a bot gets his brains last, since they look up the "Eyes" that come with
 * the hit boxes. RagdollComponents holds the parts of both skeletons, and the unit refers to it.
 */
#include "content/soldiers/soldiers.h"

#include <fmt/format.h>

#include "ai/ai_brains.h"
#include "combat/projectiles/hit_effects.h"
#include "content/soldiers/bot_parts.h"
#include "content/soldiers/pieces.h"
#include "content/soldiers/soldier_rig.h"
#include "content/soldiers/wardrobe.h"
#include "content/soldiers/zuzuzoroz.h"
#include "core/units/ragdoll_components.h"
#include "engine/math/random.h"
#include "engine/physics/ragdoll.h"
#include "engine/render/picture.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"

namespace Drevolt {
namespace {

constexpr float kTrunkRadius = 0.28f, kNeckHeight = 1.5f, kHeadRadius = 0.16f; ///< m
/// kg. Water lifts the hips by three times their weight, and that has to carry all of him.
constexpr float kHipsMass = 32;
// Measured down from the unit's centre position, which BodyFlames follows.
constexpr float kFlamesBelowWaist = 0.25f; ///< m; they rise as they burn
constexpr Vec3 kEyes{0, 0.15f, 0};         ///< from the head's bone

// Lists the bones breadth first from the hips. Both skeletons come from the same model and are
// walked the same way, so an index means the same bone in either list. It has to run before goals,
// eyes or clothes are added, or those would be listed too.
Refs<Object> BonesOf(const Object& model) {
    Refs<Object> bones{model.Find("Hips")};
    // The list grows while it is walked, so the loop goes by index and reads the size anew each
    // round; an iterator would not survive the appends.
    for (std::size_t i = 0; i < bones.size(); ++i)
        std::ranges::copy(bones[i]->Children(), std::back_inserter(bones));
    return bones;
}

// Gives the hidden skeleton its bodies, joints and colliders, and makes each collider pass its
// hits on to `unit`.
RagdollParts AddRagdoll(Object& model, Unit& unit) {
    const auto bone = [&](const std::string& name) { return model.FindDeep(name); };
    const auto arm = [&](const std::string& side) {
        return RagdollBones::Limb{bone(side + "Arm"), bone(side + "Forearm"), bone(side + "Hand")};
    };
    const auto leg = [&](const std::string& side) {
        return RagdollBones::Limb{bone(side + "Thigh"), bone(side + "Shin"), bone(side + "Foot")};
    };
    const RagdollBones bones{bone("Hips"), bone("Spine"), bone("Head"), arm("Left"),
                             arm("Right"), leg("Left"),   leg("Right")};
    RagdollParts parts = BuildRagdoll(bones, {.layer = Layers::kRagdoll, .trunkSize = {0.36f, 0.28f}}, model.Forward());
    for (Collider* part : parts.colliders) {
        const Object* on = &part->Self();
        // The bone that carries a collider decides which tuning value scales a hit: one on the
        // spine counts as "trunkShot", one on a shin falls through to "limbShot".
        const char* worth = on == bones.head                        ? "headShot"
                            : on == bones.hips || on == bones.spine ? "trunkShot"
                                                                    : "limbShot";
        TakeShots(*part, unit, Layers::kRagdoll, SoldierTuning()[worth].Float());
    }
    unit.rigidbodyOfHip = bones.hips->Get<RigidBody>();
    unit.rigidbodyOfHead = bones.head->Get<RigidBody>();
    // Set after BuildRagdoll, so that this mass is the one that stays.
    unit.rigidbodyOfHip->SetMass(kHipsMass);
    // Arms, thighs, feet and head get no fall damage of their own; these four bones report to the
    // same unit.
    for (Object* landsOn : {bones.hips, bones.spine, bones.leftLeg.lower, bones.rightLeg.lower})
        landsOn->Add<FalloutDamage>().GetActor = unit;
    return parts;
}

/// The trunk's goes on `trunk`.
Refs<Collider> AddHitBoxes(Unit& unit, SoldierRig& rig, Object& trunk) {
    // The centre lies at half the height, so the capsule reaches from the ground to 1.5 m. The rig
    // keeps that rule when it resizes: with the head bone at 1 m, the height becomes 1 and the
    // centre 0.5.
    rig.hitBox = trunk.Add<CapsuleCollider>(kTrunkRadius, kNeckHeight, kUp * kNeckHeight / 2.0f);
    TakeShots(rig.hitBox->SetRole(ColliderRole::QueryOnly), unit, Layers::kSoldier,
              SoldierTuning()["trunkShot"].Float());
    // Hangs from the head's bone and so follows the animation. BuildBot finds this object by its
    // name, "Eyes".
    Collider& head = rig.Self().FindDeep("Head")->AddChild("Eyes", kEyes).Add<SphereCollider>(kHeadRadius);
    TakeShots(head.SetRole(ColliderRole::QueryOnly), unit, Layers::kLimb, SoldierTuning()["headShot"].Float());
    return {rig.hitBox.Get(), &head};
}

/// Carries the flames along with the body, standing or fallen, and keeps them upright.
class BodyFlames : public Component {
public:
    explicit BodyFlames(Unit& body) : unit_(body) {}

private:
    // The effect is a child of the root, not of a bone, so its place is set anew each late frame
    // in world space.
    void OnLateFrame() override { Self().SetPosition(unit_->GetCenterPosition() + kDown * kFlamesBelowWaist); }

    Ref<Unit> unit_;
};

/// Both skeletons and all that joins them, still undressed.
Unit& AddSoldier(Object& root, bool bot) {
    // The order counts: bare skeletons first, then the bone lists, then the ragdoll's bodies, and
    // the rig before the hit boxes, which are stored in it.
    Object &standing = root.AddChild("Animated"), &fallen = root.AddChild("Ragdoll");
    Wardrobe::AddSkeleton(standing);
    Wardrobe::AddSkeleton(fallen);
    // Switched off before it gets any bodies or colliders, so a soldier starts on his feet.
    fallen.SetActive(false);

    auto& skeletons = root.Add<RagdollComponents>();
    Unit& unit = root.Add<Unit>();
    skeletons.GameObjectOfAnimation = standing;
    skeletons.GameObjectOfRagdoll = fallen;
    skeletons.AllAnimatedTransform = BonesOf(standing);
    skeletons.AllRagdollTransform = BonesOf(fallen);
    using enum RagdollComponents::AxialAgreement;
    // A bone runs along its own y, and x is the axis on which an elbow or a knee bends, as the
    // rig's SquareTo leaves them.
    skeletons.parameter = {.AxisAlong = Y, .AxisForward = Z, .AxisRight = X};
    const RagdollParts parts = AddRagdoll(fallen, unit);
    skeletons.AllRigidbodie = parts.bodies;
    skeletons.AllJoint = parts.joints;

    SoldierRig& rig = SoldierRig::AddTo(standing);
    standing.Add<ApplyIk>();
    // Boarding changes the layer of a bot's root, but of every collider on the player's skeleton.
    skeletons.AllAnimatedCollider = AddHitBoxes(unit, rig, bot ? root : standing.AddChild("Trunk"));
    skeletons.needCloseColliders = true;
    // One animator, that of the standing model, is shared by the unit, the rig and the ragdoll's
    // switch.
    unit.GetAnimator = skeletons.animator = rig.animator;
    unit.CopiesForRagdoll = skeletons;
    unit.burn = AddHiddenEffect(root, "soldier_fire", kUp);
    unit.burn->Add<BodyFlames>(unit);
    return unit;
}

using Skins = std::vector<LocalPlayerWatchManSkin::SkinType>;

/// Only the first is shown.
Skins Dress(Object& model, int side, int count) {
    // All skins hang on the one skeleton from the start, each as a head and a body. `count` must
    // be at least 1, because DressBoth reads the first entry.
    Skins skins;
    for (int skin = 0; skin < count; ++skin) {
        skins.push_back({Wardrobe::AddHead(model, side, skin), Wardrobe::AddBody(model, side, skin)});
        skins.back().head->SetActive(skin == 0);
        skins.back().body->SetActive(skin == 0);
    }
    return skins;
}

/// The skins of the standing model, and those of the ragdoll.
std::pair<Skins, Skins> DressBoth(Unit& unit, int side, int count) {
    RagdollComponents& skeletons = *unit.CopiesForRagdoll;
    std::pair skins{Dress(*skeletons.GameObjectOfAnimation, side, count),
                    Dress(*skeletons.GameObjectOfRagdoll, side, count)};
    // Gathered after dressing, and with Search::All, so that the hidden skins are in the list as
    // well.
    skeletons.AllAnimatedRenderer = skeletons.GameObjectOfAnimation->AllInTree<Renderer>(Search::All);
    unit.mainRenderer = skins.first.front().body->Get<Renderer>();
    unit.ragdollRenderer = skins.second.front().body->Get<Renderer>();
    return skins;
}

// Builds one bot on an empty root: body, skins, then brains.
void BuildBot(Object& root, int side) {
    Unit& unit = AddSoldier(root, true);
    auto& look = root.Add<WatchManSkin>();
    look.unit = unit;
    // Bots carry only the first `botSkins` skins, while the player's body carries all of them.
    const auto [standing, fallen] = DressBoth(unit, side, SoldierTuning()["botSkins"].Int());
    // Both lists were made with the same count, so index i is the same skin on the standing model
    // and on the ragdoll.
    for (std::size_t i = 0; i < standing.size(); ++i) {
        look.head0.push_back(standing[i].head);
        look.body0.push_back(standing[i].body);
        look.head1.push_back(fallen[i].head);
        look.body1.push_back(fallen[i].body);
    }
    auto& brains = AddBrains<AIBrains>(root, unit);
    brains.brigadeLeader = Random::Chance(SoldierTuning()["leaderShare"].Float());
    // Both skeletons have a "RightHand", so the search starts at the animator's object, which is
    // the standing model.
    brains.Head = unit.GetAnimator->Self().FindDeep("Eyes");
    brains.RightHand = unit.GetAnimator->Self().FindDeep("RightHand");
}

} // namespace

void RegisterSoldiers() {
    // `side` is captured by value, because the template is used after the loop has ended.
    for (const int side : {0, 1})
        Templates::Add(fmt::format("Soldier/{}", side), [side](Object& root) { BuildBot(root, side); });
    RegisterZuzuzoRoz();
    Wardrobe::ProvideMaterials();
}

Unit& AddPlayerBody(Object& rig, Vec3 localPosition, int side) {
    Object& root = rig.AddChild("Body", localPosition);
    root.SetLayer(Layers::kDefault);
    Unit& unit = AddSoldier(root, false);
    const auto [standing, fallen] = DressBoth(unit, side, Wardrobe::SkinCount());
    // Two components of the same type sit on the root, one for the skins of each skeleton;
    // `isRagDoll` tells them apart.
    for (const bool isRagDoll : {false, true}) {
        auto& look = root.Add<LocalPlayerWatchManSkin>();
        look.skinTypes = isRagDoll ? fallen : standing;
        look.isRagDoll = isRagDoll;
        look.unit = unit;
    }
    return unit;
}

// The list belongs to the soldier's RagdollComponents, so the reference is good only as long as he
// exists. DressBoth fills it.
const Refs<Renderer>& StandingRenderers(const Unit& soldier) { return soldier.CopiesForRagdoll->AllAnimatedRenderer; }

// Has no unit, ragdoll or hit box. The rig's FitHitBox returns at once when it has no box to fit.
LocalPlayerWatchManSkin& AddPosedSoldier(Object& parent, int side) {
    Object& model = parent.AddChild("Soldier");
    Wardrobe::AddSkeleton(model);
    Animator& animator = *SoldierRig::AddTo(model).animator;
    animator.SetBool("at ease", true);
    animator.realTime = true;
    auto& look = model.Add<LocalPlayerWatchManSkin>();
    look.skinTypes = Dress(model, side, Wardrobe::SkinCount());
    return look;
}

Sprite SkinPicture(int side, int skin) {
    // The key needs both numbers, since the dye depends on the side as well as on the skin.
    return Resources::Cached<Texture>(fmt::format("soldier portrait {} {}", side, skin), [&] {
        // The focus is a box in the model's metres, from 1.02 to 1.97 up and 0.8 wide.
        const PictureOptions bust{
            .view = {4, 205, 0}, .margin = 0, .focus = {{-0.4f, 1.02f, -0.1f}, {0.4f, 1.97f, 0.1f}}};
        const Template sitter("Portrait", [&](Object& model) {
            Wardrobe::AddSkeleton(model);
            Wardrobe::AddHead(model, side, skin);
            Wardrobe::AddBody(model, side, skin);
            // Strike adds its keys to the bones as they stand, so it is called once, on a fresh
            // skeleton; a second call would bend them twice as far.
            SoldierRig::AddTo(model).Strike("portrait");
        });
        return PictureOf(sitter.Inspect(), bust);
    });
}

} // namespace Drevolt
