// How a soldier takes a hit, falls, gets up and dies.
#include "ai/astar_path_manager.h"
#include "combat/projectiles/hit_effects.h"
#include "combat/vehicles/chair.h"
#include "combat/weapons/weapon.h"
#include "core/flow/system_core.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"
#include "core/units/ragdoll_components.h"
#include "core/units/unit.h"
#include "core/world/day_night.h"
#include "core/world/pool_manager.h"
#include "engine/math/random.h"
#include "player/hud/operating_interface.h"

namespace Drevolt {
namespace {

constexpr float kBurnSeconds = 5;
constexpr float kKnockDownLift = 25; ///< N s
constexpr float kMedicalKit = 30;
constexpr float kLoneWolfVerdictDelay = 2; ///< s

float FlinchSide() { return Random::Range(-2, 2); }

} // namespace

HitResult Unit::Damage(float healthDamage, float balanceDamage, bool piercing, Vec3 point, Vec3 direction,
                       Vec3 impactForce, bool isfire) {
    if (vip)
        return {};
    // Fire branches off before the check for death, because `FireDamage` makes that check itself
    // after setting the burn time.
    if (isfire)
        return FireDamage(healthDamage, balanceDamage, piercing, point, direction, impactForce);
    const bool enclosed = auditorium && auditorium->BanEnter;
    if (WhetherDead || (enclosed && !piercing))
        return {};
    brains->behurt(healthDamage, balanceDamage, point, direction, impactForce);
    // A piercing hit on an enclosed rider costs him health but no balance, so it does not knock
    // him out of his seat. The brains are still told the full balance damage.
    LoseHealthAndBalance(healthDamage, enclosed ? 0 : balanceDamage);
    PoolManager::CreateBloodDrop(point, direction, team);
    return ReactToHit(impactForce);
}

void Unit::LoseHealthAndBalance(float health, float balance) {
    HP -= health;
    // The floor limits how long heavy hits can keep him unsteady: at 10 a second he is back to
    // zero within 10 s. Health has no floor here; `ShowHealth` clamps what is displayed.
    pacify = std::max(pacify - balance, -kFull);
    ShowHealth();
}

// The order matters: death comes first, then a push for one already down, then the knock-down, and
// the flinch only if nothing else applies. A hit of 120 on full balance leaves -20 and fells him.
// Falling does not restore balance.
HitResult Unit::ReactToHit(Vec3 impactForce) {
    if (HP <= 0) {
        Die(impactForce);
        return {.taken = true, .killed = true};
    }
    if (IsLyingInRagdoll())
        AddRagDollForce(impactForce);
    else if (pacify < 0)
        hitDown(impactForce + kUp * kKnockDownLift);
    else
        SetHurt(FlinchSide());
    return {.taken = true};
}

HitResult Unit::FireDamage(float healthDamage, float, bool piercing, Vec3, Vec3, Vec3 impactForce) {
    // Here `piercing` decides only whether he catches fire. A new flame sets the time back to 5 s
    // and does not add to what is left.
    if (!piercing)
        burnTime = kBurnSeconds;
    if (WhetherDead)
        return {};
    LoseHealthAndBalance(healthDamage, 0);
    if (HP <= 0)
        Die(impactForce);
    else
        SetHurt(FlinchSide());
    // `WhetherDead` was false above, so it can be true here only because `Die` has just run.
    return {.taken = true, .killed = WhetherDead};
}

void Unit::UpdateBurning() {
    const bool burning = burnTime > 0;
    if (burn)
        burn->SetActive(burning);
    if (!burning)
        return;
    burnTime -= Time::Delta();
    // The frame time serves as the damage, so burning costs one point of health a second: about 5
    // for a full burn.
    FireDamage(Time::Delta(), 0, true, GetCenterPosition(), {}, {}); // piercing, so that it does not renew itself
}

bool Unit::AddHp() {
    if (WhetherDead || HP >= kFull)
        return false;
    HP = std::min(HP + kMedicalKit, kFull);
    ShowHealth();
    if (OperatingInterface* hud = Hud())
        hud->PlayerSeGroup1();
    return true;
}

void Unit::ShowHealth() {
    if (OperatingInterface* hud = Hud())
        hud->UpdateHpUI(std::max(HP, 0.0f));
}

void Unit::SetHurt(float x) {
    if (stumble || WhetherDead)
        return;
    GetAnimator->SetFloat(hurtx, x);
    GetAnimator->SetTrigger(hurt);
    // `UpdateFlinch` reads this timer to weaken the aim pose for a moment.
    hurtProcess.Start();
}

bool Unit::IsLyingInRagdoll() const { return CopiesForRagdoll->IsRagdollState(); }
void Unit::AddRagDollForce(Vec3 force) { CopiesForRagdoll->GetRootRig().AddForce(force, ForceKind::Impulse); }

void Unit::hitDown(Vec3 force) {
    if (IsLyingInRagdoll())
        return;
    // The fall comes first, since the force acts on the ragdoll that it brings into play.
    FallDown();
    AddRagDollForce(force);
}

void Unit::FallDown() {
    if (auditorium)
        GetOff();
    GetAnimator->SetBool(ragdolled, true);
    stumble = true;
    // The ragdoll takes over the speed he was moving at, which is asked for before the brains are
    // told to stop.
    CopiesForRagdoll->Ragdoll(brains->Speed());
    brains->BanMove();
    SetIkWeight(0);
    GetAnimator->SetLayerWeight(kFallenLayer, 1);
    brains->FreeFall();
    fallProcess.Start();
    // If he is knocked down while getting up, `UpdateGetup` must not go on fading out the fallen
    // pose.
    getupProcess.Kill();
    if (usingWeapon) {
        usingWeapon->SetAiming(false);
        usingWeapon->Self().SetActive(false);
    }
    // He may die in this call, by drowning or by the landing, so a caller cannot assume that he is
    // alive after `FallDown`.
    if (!CopiesForRagdoll->IsSimulated())
        ComeDownUnseen();
}

// Far from the player his ragdoll is not simulated. Left alone it would hang where he fell, still moving as fast as he
// was, so that he never got up: on land he would rise again in the air and fall, over and over; in the water he
// would neither float nor drown. So he comes down at once, onto the ground below his feet, with the harm of the
// landing, or into the water, where a fallen soldier drowns.
void Unit::ComeDownUnseen() {
    constexpr float kAboveFeet = 0.5f, kDeepestFall = 1000; // m
    const Vec3 feet = Position();
    const auto ground = Physics::Raycast({feet + kUp * kAboveFeet, kDown}, kDeepestFall, Layers::kGround);
    // Ground slightly above the feet counts as no drop, and so does finding none.
    const float drop = ground ? std::max(feet.y - ground->point.y, 0.0f) : 0;
    // Must precede the water test, because the centre of a fallen soldier is read from the
    // ragdoll.
    CopiesForRagdoll->SetDown(drop);
    if (SeaLevel::InWater(GetCenterPosition()))
        Drown();
    else if (const float harm = FalloutDamage::HarmAt(std::sqrt(2 * -kGravity.y * drop)); harm > 0)
        Damage(harm, 0, false, {}, {}, {}, false);
}

// Twice full health is more than he can have, and piercing carries it through an enclosed seat. A
// `vip` is still spared, as `Damage` turns him away first.
void Unit::Drown() { Damage(2 * kFull, 2 * kFull, true, GetCenterPosition(), kForward, {}, false); }

void Unit::UpdateFallProcess() {
    const bool tumbling = Length(CopiesForRagdoll->GetVelocity()) > kRestingSpeed;
    GetAnimator->SetBool(falling, tumbling);
    GetAnimator->SetBool(onBack, CopiesForRagdoll->isOnBack());
    GetAnimator->SetBool(swim, inWater);
    GetAnimator->SetBool(swimforward, inWater && Length(brains->SwimMove()) >= kTinyLength);
    GetUpOnceRested(!tumbling && !inWater);
}

void Unit::GetUpOnceRested(bool lyingStill) {
    // Any update in which he moves, swims or has been down for less than 3 s restarts the half
    // second of rest, so he rises after about 3.5 s at the earliest.
    if (!lyingStill || !fallProcess.TrueEnd() || !IsLyingInRagdoll())
        stopFallProcess.Start();
    else if (stopFallProcess.TrueEnd())
        GetUp();
}

// Only starts the get-up: `stumble` stays true until `FinishGettingUp`, so he does not walk yet.
void Unit::GetUp() {
    CopiesForRagdoll->UpdateAnimate();
    brains->setForth();
    getupProcess.Start();
    GetAnimator->SetBool(ragdolled, false);
}

void Unit::UpdateGetup() {
    const float progress = getupProcess.normalization();
    // The fallen pose keeps its full weight for the first half and then fades; at progress 0.75
    // the weight is 0.5.
    GetAnimator->SetLayerWeight(kFallenLayer, Clamp01(2 * (1 - progress)));
    SetIkWeight(progress);
    if (progress > 0.5f)
        brains->CanMove();
    if (getupProcess.TrueEnd())
        FinishGettingUp();
}

void Unit::GetUpImmediately() {
    CopiesForRagdoll->DoneAnimate();
    brains->setForth();
    brains->CanMove();
    // Stops a get-up already under way, whose next update would overwrite the final weights set
    // below.
    getupProcess.Kill();
    GetAnimator->SetBool(ragdolled, false);
    GetAnimator->SetLayerWeight(kFallenLayer, 0);
    SetIkWeight(1);
    FinishGettingUp();
}

void Unit::FinishGettingUp() {
    stumble = false;
    brains->FreeFallOver();
    if (usingWeapon)
        usingWeapon->Self().SetActive(true);
}

void Unit::Die(Vec3 impactForce) {
    DropOutOfLoneWolf();
    // Taken before he leaves his seat and goes limp, either of which may change what `GetPosition`
    // returns.
    const Vec3 position = GetPosition();
    GetAnimator->SetBool(deadA, true);
    for (Weapon* weapon : AllWeapon)
        if (weapon)
            RemoveWeapon(*weapon);
    if (auditorium)
        GetOff();
    StopActing();
    CopiesForRagdoll->SetJointDrive(50, 1);
    CopiesForRagdoll->Ragdoll(brains->Speed());
    AddRagDollForce(impactForce);
    if (OperatingInterface* hud = Hud())
        hud->Close();
    ReportDeath(position);
}

void Unit::StopActing() {
    TimeOfDeath = Time::Now();
    fallProcess.Kill();
    getupProcess.Kill();
    brains->Over();
    brains->BanMove();
    GetAnimator->SetEnabled(false);
    // `UpdateMe` skips `UpdateBurning` for the dead, so the flames have to be put out here.
    if (burn)
        burn->SetActive(false);
    WhetherDead = true;
}

void Unit::ReportDeath(Vec3 position) {
    // A death with nobody to credit, as by drowning, adds to neither count.
    if (struckBy) {
        ++struckBy->killCount;
        ++DeathCount;
    }
    UnitManager::SetDie(*this);
    AstarPathManager::RegisterDeath(position);
    SettlementInterface::GetPoint(team == 1, team == 0);
}

void Unit::DropOutOfLoneWolf() {
    if (!SystemCore::instance->LoneWolfMode)
        return;
    // He leaves the list before it is counted, so a size of 1 means a single survivor.
    UnitManager::RemoveFromList(*this);
    if (UnitManager::instance->units.size() == 1)
        Invoke("LoneWolfModePlayerWin", kLoneWolfVerdictDelay, LoneWolfModePlayerWin);
    Invoke("LoneWolfModePlayerDead", kLoneWolfVerdictDelay, [this] { LoneWolfModePlayerDead(); });
}

void Unit::LoneWolfModePlayerDead() {
    if (!isAI)
        SettlementInterface::GameOver(false);
}

void Unit::LoneWolfModePlayerWin() {
    const Refs<Unit>& left = UnitManager::instance->units;
    // The last one standing wins only if he is the player; an empty list counts as a loss.
    SettlementInterface::GameOver(!left.empty() && !left.front()->isAI);
}

} // namespace Drevolt
