// A soldier's creation, respawn and movement.
#include "core/units/unit.h"

#include "ai/ai_brains.h"
#include "combat/vehicles/vehicle.h"
#include "combat/weapons/weapon.h"
#include "core/layers.h"
#include "core/match/unit_manager.h"
#include "core/units/ragdoll_components.h"
#include "core/units/skins.h"
#include "core/world/day_night.h"
#include "player/hud/operating_interface.h"
#include "player/pause_panel.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

constexpr float kBalanceRegained = 10; ///< each second
constexpr float kAimReach = 50;        ///< degrees that the aim may stray from the body's facing
constexpr float kWalkingSpeed = 0.1f;  ///< m/s above which the legs move
constexpr float kProbeHeight = 1.5f;   ///< m above the feet that the ground is looked for from
constexpr float kProbeReach = 4;       ///< m; without ground this near, the soldier falls

// `lift` is a multiple of gravity: 1 would just cancel the pull, and more than that pushes the
// body upwards, with the drag holding back its speed.
void Float(RigidBody& body, float lift, float drag, float angularDrag) {
    body.AddForce(-kGravity * lift, ForceKind::Acceleration);
    body.drag = drag;
    body.angularDrag = angularDrag;
}

} // namespace

void Unit::OnCreate() {
    // The soldier is created dead, so his animator stays off until `BeginLife` enables it.
    GetAnimator->SetEnabled(false);
    // The ragdoll's components are created while it stays hidden.
    CopiesForRagdoll->GameObjectOfRagdoll->SetActive(true);
    CopiesForRagdoll->GameObjectOfRagdoll->SetActive(false);
    IKComponent = GetAnimator->Get<ApplyIk>();
    RememberHome();
    isAI = brains.As<AIBrains>();
    // The colliders and `hitBoxLayers_` run in parallel: entry i of one belongs to entry i of the
    // other, so neither may be reordered alone.
    AllHitboxCollider = CopiesForRagdoll->GameObjectOfAnimation->AllInTree<Collider>();
    for (const Collider* hitBox : AllHitboxCollider)
        hitBoxLayers_.push_back(hitBox->Layer());
}

void Unit::RememberHome() {
    DistanceBetweenParent = Self().LocalPosition();
    initialParent = Self().Parent();
}

void Unit::OnStart() {
    UnitManager::Add2List(*this);
    lastUpdateTime = Time::Now();
    UnitManager& registry = *UnitManager::instance;
    // Soldiers beyond the length of `AllUnitForRank` get no entry in it.
    if (registry.units.size() <= registry.AllUnitForRank.size())
        registry.AllUnitForRank[registry.units.size() - 1] = this;
}

void Unit::OnDestroy() {
    // The pockets are emptied before the weapons are destroyed, so whatever looks into them
    // meanwhile finds them empty.
    for (Weapon* weapon : std::exchange(AllWeapon, {}))
        if (weapon)
            weapon->Self().Destroy();
}

OperatingInterface* Unit::Hud() const { return isAI ? nullptr : OperatingInterface::instance.Get(); }

// Undoes whatever the last life left behind, since the same body is reused: seat, pose, animator
// flags and joint strength. Only then does `BeginLife` hand control back to the brains.
void Unit::GenerateAt(Vec3 position) {
    if (isAIUnit)
        Self().SetPosition(position);
    GenerateLoadoutWeapons();
    // `auditorium` is cleared before the seat is told, so `IsGetOn` no longer reports him seated
    // while `UnitEsc` runs.
    if (Chair* seat = std::exchange(auditorium, nullptr))
        seat->UnitEsc();
    SetIkTurnsBody(true);
    SetIkWeight(1);
    GetAnimator->SetLayerWeight(kFallenLayer, 0);
    GetAnimator->SetTrigger(reset);
    for (ParameterId state : {deadA, seated, ragdolled})
        GetAnimator->SetBool(state, false);
    // `Die` loosens the joints to 50 and 1; this stiffens them again.
    CopiesForRagdoll->SetJointDrive(700, 3);
    CopiesForRagdoll->DoneAnimate();
    BeginLife(position, kFull, kFull);
    if (OperatingInterface* hud = Hud())
        hud->Open();
    ShowHealth();
}

void Unit::BeginLife(Vec3 position, float health, float balance) {
    WhetherDead = stumble = needHelp = false;
    HP = health;
    pacify = balance;
    // `FireDamage` sets the burn time even on a dead body, so without this a new life could begin
    // in flames.
    burnTime = 0;
    GetAnimator->SetEnabled(true);
    brains->CanMove();
    brains->Generation(position);
    UnitManager::SetAlive(*this);
}

void Unit::UpdateMe() {
    // This comes before the check for death because `FixedUpdateMe` also floats corpses and reads
    // `inWater`.
    UpdateWater();
    if (WhetherDead)
        return;
    UpdateBurning();
    // Burning may just have killed him, so death is checked a second time.
    if (WhetherDead)
        return;
    if (inWater) {
        burnTime = 0;
        if (!stumble)
            FallDown();
    }
    UpdateFlinch();
    UpdateAtOwnRate();
    GetAnimator->SetBool(seated, IsGetOn());
    // Balance returns on every update, even at the low rate. From its floor of -100 it needs 10 s
    // to reach zero and 20 s to be full.
    pacify = std::min(pacify + kBalanceRegained * Time::Delta(), kFull);
}

void Unit::UpdateWater() { inWater = SeaLevel::InWater(GetCenterPosition() + kUp * 0.5f); }

void Unit::UpdateFlinch() {
    constexpr float kDeepestAt = 0.2f, kDepth = 0.5f;
    if (hurtProcess.End() || stumble)
        return;
    const float progress = hurtProcess.normalization();
    // The weight dips from 1 to 0.5 during the first fifth of the flinch, then climbs back to 1
    // over the rest. At progress 0.6 it is halfway back, at 0.75.
    SetIkWeight(1 - kDepth * InverseLerp(progress < kDeepestAt ? 0 : 1, kDeepestAt, progress));
}

void Unit::UpdateAtOwnRate() {
    if (!getupProcess.End())
        UpdateGetup();

    const bool wasLowRate = std::exchange(lowRateUpdate, needSaveCost());
    const float now = Time::Now();
    // At the full rate every call is due; at the low rate only the first call after
    // `nextUpdateTime` is.
    const bool due = !lowRateUpdate || now >= nextUpdateTime;
    // Out of sight the skeleton is posed only as often as the body moves.
    GetAnimator->seen = due || stumble || mainRenderer->IsVisible();
    if (due) {
        if (stumble) {
            UpdateFallProcess();
        } else {
            UpdateDir();
            if (!IsGetOn())
                UpdateInput(now - lastUpdateTime);
        }
        // Rounds up to the next 0.2 s step and adds the soldier's own phase, so that bots with
        // different phases do not all update in the same frame. With phase 0.07, an update at
        // 10.05 s sets the next one to 10.27 s.
        nextUpdateTime = lowRateUpdatePhase + std::ceil(now / kLowRatePeriod) * kLowRatePeriod;
        // Kept up to date while he is down as well; otherwise the first step after getting up
        // would cover the whole time of the fall.
        lastUpdateTime = now;
    }

    if (!usingWeapon)
        return;
    // The weapon is told only when the rate changes, not on every update.
    if (lowRateUpdate && !wasLowRate)
        usingWeapon->Hide();
    else if (wasLowRate && !lowRateUpdate)
        usingWeapon->Show();
    UpdateGun();
}

bool Unit::needSaveCost() const {
    if (!isAI)
        return false;
    const PlayerInput* player = PlayerInput::instance;
    // Beyond this distance a bot gets the low rate even when he is in view.
    if (player && DistanceSquared(player->Position(), Position()) > kNearPlayer * kNearPlayer)
        return true;
    return stumble ? ragdollRenderer && ragdollRenderer->IsVisible() : !mainRenderer->IsVisible();
}

void Unit::UpdateDir() {
    const Vec3 aim = brains->Across();
    TurnToKeepAimInReach(aim);
    if (IKComponent) {
        // A soldier who holds a weapon stands side-on to where it points.
        const Vec3 side = isDriving() ? Vec3() : Normalized(Cross(kUp, aim));
        // For a level aim of length 1 the point lies 100 m ahead and 55 m to the side, which makes
        // `sideAngle` about 29 degrees. While driving there is no side offset and the angle is 0.
        IKComponent->LookPoint = Position() + aim * 100.0f + side * 55.0f;
        IKComponent->sideAngle = Angle(aim, IKComponent->LookPoint - Position());
    }
    GetAnimator->SetFloat(lean, brains->baseLateral());
}

void Unit::TurnToKeepAimInReach(Vec3 aim) {
    if (IsGetOn())
        return;
    const float aimYaw = ToEuler(LookRotation(aim)).y;
    // Only the part beyond the reach is turned. With the body at yaw 0 and the aim at 70 degrees
    // the excess is 20, so the body turns to 20 and the aim is left exactly 50 degrees off.
    // `DeltaAngle` keeps this right across the step from 360 to 0.
    const float excess = std::abs(DeltaAngle(Self().Euler().y, aimYaw)) - kAimReach;
    if (excess > 0)
        Self().SetRotation(RotateTowards(Rotation(), FromEuler(0, aimYaw, 0), excess));
}

void Unit::UpdateInput(float dt) {
    if (!brains->OnGround())
        return;
    const Vec3 velocity = brains->Speed();
    const bool walking = Length(Flat(velocity)) > kWalkingSpeed;
    GetAnimator->SetBool(moving, walking);
    GetAnimator->SetBool(sprinting, brains->isRush());
    if (!PausePanel::IsOpen())
        UpdateCrouch();
    if (walking) {
        const Vec3 local = Self().DirectionToLocal(Flat(velocity));
        // Walking backwards mirrors the sideways part for the animation: a local velocity of (1,
        // -2) is blended in as (-1, -2).
        const bool backwards = Dot(velocity, Forward()) < 0;
        moveValue = Lerp(moveValue, {backwards ? -local.x : local.x, local.z}, 5 * dt);
        GetAnimator->SetFloat(movementx, moveValue.x);
        GetAnimator->SetFloat(movementy, moveValue.y);
    }
    // Called even when he stands still, because `Walk` also keeps him on the ground and notices
    // when there is none.
    Walk(velocity, dt);
}

void Unit::UpdateCrouch() {
    const bool wanted = brains->Squat();
    // Crouching needs no consent, but standing up waits until `SquatOver` allows it. That is asked
    // only when a crouched soldier wants to rise.
    if (wanted == Crouched || (!wanted && !brains->SquatOver()))
        return;
    Crouched = wanted;
    GetAnimator->SetLayerWeight(kCrouchLayer, Crouched ? 1 : 0);
    GetAnimator->SetBool(crouched, Crouched);
    if (Crouched)
        brains->BeginSquat();
}

void Unit::Walk(Vec3 velocity, float dt) {
    if (Length(Flat(velocity)) > kWalkingSpeed) {
        const Vec3 facing = Flat(velocity) * Sign(Dot(velocity, Forward())); // walking backwards keeps the facing
        Self().SetRotation(Slerp(Rotation(), LookRotation(facing), 2 * dt));
    }
    Vec3 next = Position() + velocity * dt;
    if (brains->ProjectToGround()) {
        // The ray starts 1.5 m above the wanted place and is 4 m long, so it finds ground from 1.5
        // m above that place to 2.5 m below it. A deeper drop makes him fall.
        auto ground = Physics::Raycast({next + kUp * kProbeHeight, kDown}, kProbeReach, Layers::kGround);
        if (!ground) {
            // A long stride of a far bot up a steep bank ends inside it, where nothing lies below: look again from
            // as high as a bank of 45 degrees rises over the stride.
            const float rise = Length(Flat(next - Position()));
            // The ray is lengthened by as much as its start is raised, so it still ends 2.5 m
            // below. A stride of 1 m starts it 2.5 m up with a length of 5 m.
            ground = Physics::Raycast({next + kUp * (kProbeHeight + rise), kDown}, kProbeReach + rise, Layers::kGround);
        }
        if (ground)
            next.y = ground->point.y;
        else
            FallDown();
    }
    if (isAIUnit)
        Self().SetPosition(next);
    UpdateDistance(dt);
}

void Unit::UpdateDistance(float dt) {
    // Draws a body that hangs on a parent back to the local place stored by `RememberHome`, at 2
    // m/s. Without a parent there is nothing to return to.
    if (Self().Parent())
        Self().SetLocalPosition(MoveTowards(Self().LocalPosition(), DistanceBetweenParent, 2 * dt));
}

void Unit::FixedUpdateMe() {
    if (!CopiesForRagdoll->GameObjectOfRagdoll->IsActiveSelf())
        return;
    if (inWater) {
        Float(*rigidbodyOfHip, 3, 8, 8);
        // Only the living have their head held up; a corpse is lifted by the hip alone.
        if (!WhetherDead)
            Float(*rigidbodyOfHead, 3.5f, 10, 3);
    } else {
        for (RigidBody* body : {rigidbodyOfHip, rigidbodyOfHead}) {
            body->drag = 0;
            body->angularDrag = 0.05f;
        }
    }
    // Tests the spine itself, whereas `inWater` tests a point half a metre above it.
    if (!WhetherDead && SeaLevel::InWater(GetCenterPosition()))
        Drown();
}

Vec3 Unit::GetPosition() const { return IsLyingInRagdoll() ? CopiesForRagdoll->GetPosition() : Position(); }

Vec3 Unit::GetCenterPosition() const {
    // Both bones are looked up on the first call and kept, which is why the fields are mutable.
    if (!CenterPos1) {
        CenterPos1 = CopiesForRagdoll->BoneTransform(HumanBone::Spine);
        CenterPos2 = CopiesForRagdoll->BoneTransformAnimated(HumanBone::Spine);
    }
    return (IsLyingInRagdoll() ? CenterPos1 : CenterPos2)->Position();
}

Vec3 Unit::GetVelocity() const {
    // A rider reports the vehicle's velocity, since his own brains know only the velocity they
    // want.
    if (const Vehicle* vehicle = RiddenVehicle())
        return vehicle->Velocity();
    return IsLyingInRagdoll() ? CopiesForRagdoll->GetVelocity() : brains->Speed();
}

Unit::AimsType Unit::GetAimsType() const {
    if (const Vehicle* vehicle = RiddenVehicle())
        return vehicle->targetType;
    return brains->IsTeamAction() ? AimsType::InfantryGroup : AimsType::Infantry;
}

void Unit::Gesture(ParameterId signal) {
    // A gesture that cannot be shown now is dropped, not kept for later.
    if (!WhetherDead && !IsLyingInRagdoll() && GetAnimator->IsEnabled())
        GetAnimator->SetTrigger(signal);
}

void Unit::SetIkWeight(float weight) {
    if (IKComponent)
        IKComponent->IkWeight = weight;
}

void Unit::SetIkTurnsBody(bool turns) {
    if (IKComponent)
        IKComponent->RotateBody = turns;
}

} // namespace Drevolt
