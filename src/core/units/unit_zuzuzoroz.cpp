/*
 * Takes a bot's body through its lives: fighting, being hit, falling, getting up, dying and coming
 * back. Unit_ZuzuzoRoz fills in the steps of Unit and leaves the tumbling to ToiletRagdoll, which
 * swaps the standing object for a loose one. After FallDown, UpdateFallProcess waits until the
 * body rests, and GetUp starts the righting tweens that end in RagdollEnd. Die leaves the body
 * lying and sets isRebirth, by which Respawn knows that it has remains to blow up before the next
 * life begins.
 */
#include "core/units/unit_zuzuzoroz.h"

#include "ai/ai_brains_zuzuzoroz.h"
#include "combat/weapons/weapon.h"
#include "core/layers.h"
#include "core/units/helicopter_rotation.h"
#include "core/units/zuzuzoroz_emote.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kBalanceRegained = 100; ///< each second
constexpr float kExplosionTime = 1;     ///< s from blowing up the remains to the new life
constexpr float kRightingTime = 1.5f;   ///< s

void Show(Object* effect, bool shown) {
    if (effect)
        effect->SetActive(shown);
}

} // namespace

void Unit_ZuzuzoRoz::OnCreate() {
    RememberHome();
    isAI = true;
}

// A call during a running respawn is ignored, along with its position.
void Unit_ZuzuzoRoz::GenerateAt(Vec3 position) {
    if (!IsRespawning())
        respawn_ = StartRoutine(Respawn(position));
}

Routine Unit_ZuzuzoRoz::Respawn(Vec3 position) {
    // The first life has no remains, so it starts without the explosion and the wait.
    if (isRebirth) {
        toiletRagdoll->Explode();
        co_await WaitSeconds(kExplosionTime);
        isRebirth = false;
    }
    if (isAIUnit)
        Self().SetPosition(position);
    // Brings back the standing object and the lid, and hides the fire and the explosion.
    toiletRagdoll->RagdollEnd();
    GenerateLoadoutWeapons();
    BeginLife(position, customHp, customPacify);
    if (moveAudioSource)
        moveAudioSource->SetEnabled(true);

    if (auto* rig = Get<HelicopterRotation>()) {
        rig->Rebirth();
        rig->aIBrainsZuzuzoRoz->RemoveNav();
        rig->Self().SetRotation({});
        rig->_rigidbody->SetKinematic(false);
        // The wreck may still be tumbling.
        rig->_rigidbody->SetVelocity({});
        rig->_rigidbody->SetAngularVelocity({});
        // There is no seat to take: this override sets isGetOn and tells the brains.
        GetOn(nullptr);
    }
}

void Unit_ZuzuzoRoz::GenerateLoadoutWeapons() {
    haveAmmoBox = haveMedipack = false;
    GenerateWeapon(brains->GetPreSet().primary.get(), 0);
    Switch2MainAvailableWeapon();
}

// The entry is ignored and may be null. The built-in weapon is not created anew but filled up
// again for each life.
void Unit_ZuzuzoRoz::GenerateWeapon(const WeaponCatalogues::WeaponIndex*, int slotNumber) {
    component->Equip(*this);
    component->slot = slotNumber;
    component->ammo = component->parameters.Magazine;
    spareAmmo[slotNumber] = component->parameters.SpareMagazines;
    AllWeapon[slotNumber] = component;
}

void Unit_ZuzuzoRoz::UpdateMe() {
    UpdateWater();
    if (!WhetherDead)
        UpdateBurning();
    // Asked again, since burning may have killed it just now.
    if (WhetherDead)
        return;
    UpdateAtOwnRate();
    // From 40, a frame of 0.1 s brings it to 50; customPacify is the ceiling.
    pacify = std::min(pacify + kBalanceRegained * Time::Delta(), customPacify);
}

void Unit_ZuzuzoRoz::UpdateGun() {
    PullTrigger(!stumble && brains->Attack());
    ReloadIfAsked();
}

void Unit_ZuzuzoRoz::UpdateDir() {
    const Vec3 aim = brains->Across();
    TurnToKeepAimInReach(aim);
    // LookAt wants a point, so the direction becomes one 100 m out.
    if (weaponMeshTransform)
        weaponMeshTransform->LookAt(Position() + aim * 100.0f);
}

void Unit_ZuzuzoRoz::UpdateInput(float dt) {
    if (brains->OnGround())
        Walk(brains->Speed(), dt);
}

HitResult Unit_ZuzuzoRoz::Damage(float healthDamage, float balanceDamage, bool piercing, Vec3 point, Vec3 direction,
                                 Vec3 impactForce, bool isfire) {
    if (isfire)
        return FireDamage(healthDamage, balanceDamage, piercing, point, direction, impactForce);
    if (WhetherDead)
        return {};
    brains->behurt(healthDamage, balanceDamage, point, direction, impactForce);
    // Booked before ReactToHit, whose result is returned.
    LoseHealthAndBalance(healthDamage, balanceDamage);
    Wobble(direction);
    return ReactToHit(impactForce);
}

// The bone's force swings to the direction of the hit in 0.25 s and back to zero in 1.5 s. The
// earlier tween is killed first, or two would drive the same force.
void Unit_ZuzuzoRoz::Wobble(Vec3 direction) {
    if (!dynamicBone)
        return;
    damageTween.Kill();
    dynamicBone->blendWeight = Random::Range(0.35f, 0.5f);
    SetWobbling(true);
    const auto push = [this](Vec3 force) { dynamicBone->force = force; };
    // The callback runs after Wobble has returned, so it holds copies of direction and push.
    damageTween = Tween::To(this, dynamicBone->force, direction, 0.25f, push).OnComplete([=, this] {
        damageTween = Tween::To(this, direction, Vec3(), 1.5f, push).OnComplete([this] { SetWobbling(false); });
    });
}

// beHurt pauses the face and head moves for as long as the bone swings. The caller has checked
// dynamicBone.
void Unit_ZuzuzoRoz::SetWobbling(bool wobbling) {
    dynamicBone->SetEnabled(wobbling);
    if (toiletRagdoll->normalZuzuzoRozEmote)
        toiletRagdoll->normalZuzuzoRozEmote->beHurt = wobbling;
}

void Unit_ZuzuzoRoz::SetHurt(float) {
    if (!stumble && !WhetherDead)
        hurtProcess.Start();
}

void Unit_ZuzuzoRoz::AddRagDollForce(Vec3 force) { toiletRagdoll->ragdollRig->AddForce(force, ForceKind::Impulse); }

void Unit_ZuzuzoRoz::FallDown() {
    stumble = true;
    toiletRagdoll->RagdollStart();
    // Hands the walking speed on to the body as a push. It must follow RagdollStart, which decides
    // whether the body is loose, and comes before the brains are stopped.
    AddRagDollForce(brains->Speed());
    brains->BanMove();
    brains->FreeFall();
    fallProcess.Start();
    // A fall in the middle of getting up cancels the getting up.
    getupProcess.Kill();
}

void Unit_ZuzuzoRoz::UpdateFallProcess() {
    GetUpOnceRested(!toiletRagdoll->inAnimate && Length(toiletRagdoll->ragdollRig->Velocity()) <= kRestingSpeed);
}

void Unit_ZuzuzoRoz::GetUp() {
    // Before UpdateAnimate, which moves the body to the root and sets inAnimate. Fliers keep their
    // root where it is.
    if (!isGetOn && toiletRagdoll->IsRagdollState() && !toiletRagdoll->inAnimate)
        StandWhereItLies();
    toiletRagdoll->UpdateAnimate();
    brains->setForth();
    getupProcess.Start();
}

// Righting itself, the body goes back to the root. Left where he fell from, that could be air by now (the crates he
// stood on shot away), and he would stand there, fall again at his first step and again, for ever.
void Unit_ZuzuzoRoz::StandWhereItLies() {
    constexpr float kAbove = 1, kReach = 15; // m, as the ground is looked for on foot
    Object& body = *toiletRagdoll->ragdollObj;
    const Vec3 lies = body.Position();
    const Quat turned = body.Rotation();
    // The ray starts 1 m above the body and ends 15 m below it. Hit boxes are left out, so that
    // none is taken for ground.
    const auto ground = Physics::Raycast({lies + kUp * kAbove, kDown}, kAbove + kReach, ~Layers::kHitBoxes);
    Self().SetPosition(ground ? ground->point : lies);
    // The body moved along with the root, so it is put back where it lay, and the tween starts
    // from there.
    body.SetPose(lies, turned);
}

void Unit_ZuzuzoRoz::UpdateGetup() {
    // It may walk again from halfway, before it has finished getting up.
    if (getupProcess.normalization() > 0.5f)
        brains->CanMove();
    if (getupProcess.TrueEnd())
        FinishGettingUp();
}

void Unit_ZuzuzoRoz::Die(Vec3 impactForce) {
    DropOutOfLoneWolf();
    // UpdateMe stops short for the dead, so a trigger still held has to be released here.
    component->StopFire();
    StopActing();
    if (auto* rig = Get<HelicopterRotation>())
        rig->Die();
    if (moveAudioSource)
        moveAudioSource->SetEnabled(false);
    toiletRagdoll->RagdollStart();
    AddRagDollForce(impactForce);
    toiletRagdoll->LidBlowUp();
    toiletRagdoll->Fire();
    isRebirth = true;
    ReportDeath(GetPosition());
}

Vec3 Unit_ZuzuzoRoz::GetVelocity() const {
    const auto* rig = isGetOn ? Get<HelicopterRotation>() : nullptr;
    return rig ? rig->_rigidbody->Velocity() : brains->Speed();
}

bool Unit_ZuzuzoRoz::GetOn(Chair* seat) {
    isGetOn = true;
    brains->GetOn(seat);
    return true;
}

// Remembers where the lid sits, for RagdollEnd to put it back after LidBlowUp.
void ToiletRagdoll::OnStart() {
    if (toiletLidRig) {
        lidLocalPos = toiletLidRig->Self().LocalPosition();
        lidLocalQuaternion = toiletLidRig->Self().LocalRotation();
    }
}

void ToiletRagdoll::Freeze(bool frozen) {
    ragdollRig->SetKinematic(frozen);
    // Nothing can push a frozen body, so a solid one would stop a tank dead.
    for (Collider* collider : ragdollObj->AllInTree<Collider>(Search::All))
        if (collider->Layer() == Layers::kRagdoll)
            collider->SetRole(frozen ? ColliderRole::QueryOnly : ColliderRole::Solid);
}

void ToiletRagdoll::RagdollStart() {
    if (!canRagdoll)
        return;
    // Otherwise the tween's end would call RagdollEnd in the middle of the new fall.
    StopRighting();
    // Half of them topple; the others just slump where they stand. One that is already down goes on falling.
    Freeze(Random::Chance(0.5f) && ragdollObj->LocalPosition() == Vec3());
    normalObj->SetActive(false);
    ragdollObj->SetActive(true);
    hitbox->SetEnabled(false);
    if (ragdollZuzuzoRozEmote)
        ragdollZuzuzoRozEmote->SetHoldUp();
}

void ToiletRagdoll::RagdollEnd() {
    StopRighting();
    normalObj->SetActive(true);
    ragdollObj->SetActive(false);
    // The zero position is also how RagdollStart tells that a body is not down yet.
    ragdollObj->SetLocalPose({}, Upright());
    hitbox->SetEnabled(true);
    if (ragdollZuzuzoRozEmote)
        ragdollZuzuzoRozEmote->CancelHoldUp();
    if (toiletLidRig) {
        toiletLidRig->SetKinematic(true);
        toiletLidRig->Self().SetLocalPose(lidLocalPos, lidLocalQuaternion);
    }
    Show(fireObj, false);
    Show(ExplosionObj, false);
}

void ToiletRagdoll::UpdateAnimate() {
    // A second call while it is righting itself does nothing, and a standing one leaves inAnimate
    // false.
    if (!IsRagdollState() || std::exchange(inAnimate, true))
        return;
    // Physics must not pull at the body while the tweens move it.
    Freeze(true);
    if (ragdollZuzuzoRozEmote)
        ragdollZuzuzoRozEmote->CancelHoldUp();
    Tween::TurnLocal(*ragdollObj, Upright(), kRightingTime);
    // Both tweens take equally long, so one callback is enough.
    Tween::MoveLocal(*ragdollObj, {}, kRightingTime).OnComplete([this] { RagdollEnd(); });
}

void ToiletRagdoll::StopRighting() {
    if (std::exchange(inAnimate, false))
        Tween::KillAllOf(ragdollObj);
}

void ToiletRagdoll::Fire() { Show(fireObj, true); }

void ToiletRagdoll::Explode() {
    Show(fireObj, false);
    if (!ExplosionObj)
        return;
    normalObj->SetActive(false);
    ragdollObj->SetActive(false);
    // The body may have tumbled away from the root, so the explosion goes to where it lies.
    ExplosionObj->SetPosition(ragdollObj->Position());
    ExplosionObj->SetActive(true);
}

void ToiletRagdoll::LidBlowUp() {
    constexpr float kPop = 15; ///< N s
    if (!toiletLidRig)
        return;
    // First, as an impulse does not move a kinematic body.
    toiletLidRig->SetKinematic(false);
    // 15 upwards and up to 3.75 along x and z.
    toiletLidRig->AddForce(Vec3{Random::Range(0, 0.25f), 1, Random::Range(0, 0.25f)} * kPop, ForceKind::Impulse);
}

} // namespace Drevolt
