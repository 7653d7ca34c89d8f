// Which weapon a bot holds, and when it pulls the trigger.
#include "ai/bot_brains.h"
#include "combat/weapons/weapon.h"
#include "core/units/receiving_shots.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kIdleCycle = 0.2f;  ///< s
constexpr float kSlowWeapon = 0.3f; ///< s between shots
constexpr float kPointBlank = 5;    ///< m around the target where friends take their chances

// The null check comes first because a pocket may be empty. Spare rounds count too, so a weapon
// with an empty magazine can still suit.
bool Suits(const Weapon* weapon, Unit::AimsType kind, float distance) {
    return weapon && weapon->EffectiveAtRange(distance) &&
           weapon->EffectivenessAgainst(kind) != Weapon::Effectiveness::No && weapon->HasAnyAmmo();
}

} // namespace

bool BotBrains::Reload() { return unit->usingWeapon && unit->usingWeapon->IsEmpty(); }
bool BotBrains::Reloading() const { return unit->usingWeapon && unit->usingWeapon->reloading; }

// A weapon that cools in 0.3 s or less never counts as cooling down here.
bool BotBrains::isCoolDown() const {
    const Weapon* weapon = unit->usingWeapon;
    return weapon && weapon->parameters.CoolingTime > kSlowWeapon && weapon->CoolingDown();
}

// With a null weapon the last sideways value stays.
void BotBrains::ChangeGun(Weapon* weapon) {
    if (weapon)
        sideways = weapon->AI_Sideways;
}

bool BotBrains::WithTheRightWeapon(const Unit& targetActor) const {
    const float distance = Distance(targetActor.GetPosition(), unit->GetPosition());
    const Unit::AimsType kind = targetActor.GetAimsType();
    return std::ranges::any_of(unit->AllWeapon, [&](const Weapon* weapon) { return Suits(weapon, kind, distance); });
}

// A later suitable pocket replaces an earlier one, until a preferred weapon with loaded rounds
// ends the search. If pockets 0 and 2 suit and neither is preferred, 2 wins. If none suits, the
// bot keeps what it holds.
void BotBrains::ChangeGunToRight(const Unit& target) {
    const float distance = Distance(target.Position(), Position());
    const Unit::AimsType kind = target.GetAimsType();
    std::optional<int> best;
    for (int pocket = 0; pocket < Unit::kPockets; ++pocket) {
        const Weapon* weapon = unit->AllWeapon[pocket];
        if (!Suits(weapon, kind, distance))
            continue;
        best = pocket;
        if (weapon->EffectivenessAgainst(kind) == Weapon::Effectiveness::Preferred && weapon->HasLoadedAmmo())
            break;
    }
    if (best)
        unit->ChangeWeapon(*best);
}

void BotBrains::ChangeGunToFirstOne() {
    for (int pocket = 0; pocket < Unit::kPockets; ++pocket)
        if (unit->HaveWeaponInPackge(pocket) && unit->AllWeapon[pocket]->HasAnyAmmo())
            return unit->ChangeWeapon(pocket);
}

Routine BotBrains::WeaponLoop() {
    // The random start keeps bots created together from all deciding at the same moment.
    co_await WaitSeconds(Random::Range(0.01f, 0.5f));
    while (true)
        co_await WaitSeconds(DecideOnFiring());
}

float BotBrains::DecideOnFiring() {
    // Cleared first, so that each early return below leaves the trigger released.
    _fire = false;
    if (HandleEquipment() || !aim || !unit->usingWeapon)
        return kIdleCycle;
    const Weapon& weapon = *unit->usingWeapon;
    if (weapon.IsEmpty()) {
        ChangeGunToRight(*aim);
        return kIdleCycle;
    }

    const Vec3 muzzle = unit->GunMuzzlePosition(), forward = FiringDirection();
    const Vec3 mark = GetAimPos() + LateralAction() - muzzle;
    const Vec3 side = Normalized(Cross(forward, kUp));
    // The window is in metres to either side of the mark, not an angle: 2.5 m is about 27 degrees
    // at 5 m but only 3 degrees at 50 m.
    const float window = weapon.parameters.TeammateAim * Skill().FireRange, distance = Length(mark);
    // A mark behind the muzzle could pass both sideways tests, hence the check on the forward
    // part.
    const bool onTarget = Dot(mark, forward) > 0 && std::abs(Dot(mark, side)) < window &&
                          std::abs(Dot(mark, Cross(forward, side))) < window;
    // The sight check, which involves chance, and the ray for friends run only once the cheaper
    // tests pass.
    _fire = onTarget && weapon.CanFire() && isViewUnit(*aim, false) && !IsFriendInTheWay(muzzle, forward, distance);
    return Lerp(0.05f, 0.5f, distance / 40); // short bursts up close, long ones far off
}

// For a mark 20 m off, the ray covers 0.3 m to 15.3 m from the muzzle. Only what it hits first is
// judged, and a vehicle there does not hold fire.
bool BotBrains::IsFriendInTheWay(Vec3 muzzle, Vec3 forward, float distance) const {
    if (distance <= kPointBlank)
        return false;
    const auto hit =
        Physics::Raycast({muzzle + forward * 0.3f, forward}, distance - kPointBlank, Layers::kSoldiersAndVehicles);
    const ReceivingShots* hitBox =
        hit && hit->collider->Layer() == Layers::kSoldier ? ReceivingShots::Of(*hit->collider) : nullptr;
    return hitBox && hitBox->parent->team == unit->team;
}

} // namespace Drevolt
