// A soldier's five pockets: building the loadout, switching, the trigger, and spare ammunition.
#include "combat/vehicles/chair.h"
#include "combat/weapons/toggleable_item.h"
#include "core/progress.h"
#include "core/units/unit.h"
#include "engine/data/log.h"
#include "engine/input/input.h"
#include "engine/ui/crosshair.h"
#include "player/hud/operating_interface.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

// Pockets from here up to kPockets are the ones that can hold large gear.
constexpr int kFirstGearPocket = 2;

/// The shop's stock, for gear that is bought by the piece.
std::optional<int> StockOf(const std::string& weaponName) {
    // A part of the name is enough for a match, and the first entry that fits wins.
    for (const Progress::StockedGear& gear : Progress::kStockedGear)
        if (weaponName.find(gear.name) != std::string::npos)
            return Progress::Count(Progress::GearStockKey(gear.id));
    return std::nullopt;
}

/// 0 without large gear; otherwise 1 to 3, for the gear pocket that holds it.
int WeaponBarFor(const WeaponCatalogues::MultiPack& loadout) {
    // Large gear in pocket 3 gives 3 - 2 + 1 = 2. If several pockets hold some, the lowest counts.
    for (int pocket = kFirstGearPocket; pocket < Unit::kPockets; ++pocket)
        if (loadout.Pocket(pocket) && loadout.Pocket(pocket)->type == WeaponCatalogues::WeaponType::LargeGear)
            return pocket - kFirstGearPocket + 1;
    return 0;
}

/// Hidden at once, so that it is not found again before the frame ends.
void Discard(Object* piece) {
    if (!piece)
        return;
    piece->SetActive(false);
    piece->Destroy();
}

// Null gives false, so an empty pocket or hand may be passed as it is.
bool TakesResupply(const Weapon* weapon) {
    return weapon && weapon->AllowsResupply() && !weapon->HasInfiniteSpareAmmo();
}

// With a full supply of 6, three or fewer left count as low.
bool RunsLow(const Weapon& weapon) { return weapon.GetSpareAmmo() <= weapon.parameters.SpareMagazines / 2; }

} // namespace

// Every pocket is gone through, the empty ones too, so nothing of an earlier loadout stays behind.
// The flags are cleared first because GenerateWeapon sets haveAmmoBox again.
void Unit::GenerateLoadoutWeapons() {
    haveAmmoBox = haveMedipack = false;
    const WeaponCatalogues::MultiPack loadout = brains->GetPreSet();
    for (int pocket = 0; pocket < kPockets; ++pocket)
        GenerateWeapon(loadout.Pocket(pocket).get(), pocket);
    if (OperatingInterface* hud = Hud())
        hud->ShowWeaponBar(WeaponBarFor(loadout));
    Switch2MainAvailableWeapon();
}

// The pocket and its place on the HUD are emptied before the early returns, so a missing entry or
// asset leaves an empty pocket and not the previous weapon.
void Unit::GenerateWeapon(const WeaponCatalogues::WeaponIndex* entry, int slotNumber) {
    AllWeapon[slotNumber] = nullptr;
    if (OperatingInterface* hud = Hud())
        hud->ClearPocket(slotNumber);
    if (!entry)
        return;
    const Template asset = WeaponCatalogues::instance->ReadyWeaponAssets(entry->AssetPathName);
    if (!asset)
        return Log::Error(entry->AssetPathName);

    Weapon& weapon = *asset.Instantiate().Get<Weapon>();
    weapon.Self().name = entry->name;
    weapon.FindRenderers(isAI);
    weapon.Equip(*this);
    // Must come before the CarryAs calls, which set the pose relative to the hand.
    weapon.Self().SetParent(brains->RightHandTra(), Object::Keep::LocalPose);
    if (isAI)
        CarryAsBot(weapon);
    else
        CarryAsPlayer(weapon);

    // Bots do not draw on the player's stock. A stock of 0 is still a value, so it gives no spare
    // ammunition instead of falling back to SpareMagazines.
    const std::optional<int> stock = isAI ? std::nullopt : StockOf(entry->name);
    weapon.slot = slotNumber;
    // Bought gear starts unloaded, or he would carry more than he bought: a stock of 3 gives ammo
    // 0 and 3 spare.
    weapon.ammo = stock ? 0 : weapon.parameters.Magazine;
    spareAmmo[slotNumber] = stock.value_or(weapon.parameters.SpareMagazines);
    AllWeapon[slotNumber] = weapon;
    // Toggleable items stay active in the pocket, as ChangeWeapon toggles them without loading
    // them. Other weapons wait for Load to show them.
    if (!weapon.IsToggleable())
        weapon.Self().SetActive(false);
    if (entry->name == "CAISSON") {
        haveAmmoBox = true;
        ammoBoxPocket = slotNumber;
    }
    if (OperatingInterface* hud = Hud())
        hud->ShowPocket(weapon, entry->image);
}

void Unit::CarryAsBot(Weapon& weapon) {
    if (Animator* animator = std::exchange(weapon.animator, nullptr))
        animator->Remove();
    weapon.CullFpsObjects();
    if (weapon.AIPos) {
        weapon.AIPos->SetLocalPose(weapon.AINormalposition, FromEuler(weapon.AINormalRotation));
        weapon.AIPos->SetLocalScale(Vec3(weapon.AIWeaponScale));
    }
    weapon.Self().SetLocalPose({}, {});
}

void Unit::CarryAsPlayer(Weapon& weapon) {
    Object& object = weapon.Self();
    weapon.AssignFpAudioMix();
    // Looks the parts up by the object's name, which GenerateWeapon must have set by now.
    weapon.LoadPartsSetting(object.name);
    Discard(weapon.AIPos);
    const bool firstSide = Progress::SkinSide() == 0;
    if (Object* worn = object.FindDeep(firstSide ? "R_arms" : "A_arms"))
        worn->SetActive(true);
    Discard(object.FindDeep(firstSide ? "A_arms" : "R_arms"));
    weapon.FindRenderers(false); // now with its attachments
    object.SetLocalPose(weapon.normalposition, weapon.RestRotation());
}

// A weapon whose object is doomed counts as gone, even while the pocket still refers to it. The
// pocket number is not checked.
bool Unit::HaveWeaponInPackge(int pocket) const { return AllWeapon[pocket] && !AllWeapon[pocket]->Self().IsDoomed(); }

// Takes the lowest filled pocket. It does not unload what is in hand, and if all pockets are empty
// it changes nothing.
void Unit::Switch2MainAvailableWeapon() {
    for (int pocket = 0; pocket < kPockets; ++pocket) {
        if (HaveWeaponInPackge(pocket)) {
            usingWeaponPocket = pocket;
            return Load(*AllWeapon[pocket]);
        }
    }
}

// Also takes a seat's tool, which lies in no pocket; that is why the callers set usingWeaponPocket
// and not this method. usingWeapon has to be set before UpdateAmmoUi, which reads it.
void Unit::Load(Weapon& weapon) {
    weapon.Self().SetActive(true);
    usingWeapon = weapon;
    weapon.load();
    brains->ChangeGun(&weapon);
    if (lowRateUpdate)
        weapon.Hide();
    UpdateAmmoUi();
}

void Unit::unloadUsingWeapon() {
    if (usingWeapon)
        usingWeapon->unload();
    usingWeapon = nullptr;
}

void Unit::ChangeWeapon(int slot) {
    if (WhetherDead || stumble || isDriving() || !HaveWeaponInPackge(slot))
        return;
    // A toggleable item is switched on or off beside the weapon in hand, which stays loaded.
    if (auto* item = AllWeapon[slot].As<ToggleableItem>())
        return item->Toggle();
    if (AllWeapon[slot] == usingWeapon)
        return;
    // Before Load, which overwrites usingWeapon without unloading it.
    unloadUsingWeapon();
    usingWeaponPocket = slot;
    Load(*AllWeapon[slot]);
}

// Empties the hand without calling unload(), and leaves the entry in AllWeapon alone.
void Unit::RemoveWeapon(Weapon& weapon) {
    weapon.Self().SetParent(nullptr);
    weapon.Drop();
    if (usingWeapon == &weapon)
        usingWeapon = nullptr;
}

Vec3 Unit::GunMuzzlePosition() const { return usingWeapon->MuzzlePosition(); }

void Unit::UpdateGun() {
    // His hands are free on foot, in a seat that lets him use his own weapon, or in one that has a
    // tool.
    const bool handsFree = !auditorium || auditorium->CanUseTool() || auditorium->haveToolUse();
    PullTrigger(!stumble && brains->Attack() && handsFree);
    if (!usingWeapon) // its own shot may have been the end of it
        return;
    UpdateAim();
    ReloadIfAsked();
    if (!isAI)
        UpdateCrosshairSpread();
}

// Held for three frames and then let go, the trigger gives three calls of Fire and one of
// StopFire. UpdateCrosshairSpread reads wasFiring afterwards.
void Unit::PullTrigger(bool held) {
    const bool wasHeld = std::exchange(wasFiring, held);
    if (held) {
        const Vec3 aim = brains->Across();
        usingWeapon->Fire(aim, brains->Muzzle());
    } else if (wasHeld) {
        usingWeapon->StopFire();
    }
}

void Unit::UpdateAim() {
    // Once begun, aiming lasts at least until aimingProcess ends, however briefly it was asked
    // for; a stumble breaks it off at once.
    isAiming = (brains->Aiming() || !aimingProcess.TrueEnd()) && !stumble && usingWeapon->CanBeAimed();
    if (usingWeapon->aiming == isAiming)
        return;
    usingWeapon->SetAiming(isAiming);
    if (isAiming)
        aimingProcess.Start();
}

void Unit::ReloadIfAsked() {
    if (brains->Reload() && !usingWeapon->AmmoFull() && usingWeapon->HasSpareAmmo())
        usingWeapon->Reload(false);
}

void Unit::UpdateCrosshairSpread() {
    constexpr float exponentialAlpha = 0.8f, kRecovery = 3, kSpreadOnTheMove = 0.8f;
    const float dt = Time::Delta();
    firingTimeStamp = std::max(firingTimeStamp - dt, 0.0f);
    // A full recoil of 1 fades in a third of a second.
    accumulatedRecoil = std::max(accumulatedRecoil - kRecovery * dt, 0.0f);
    recoveringRecoilTimeStamp += dt;
    const bool onTheMove = Input::Axis("Horizontal") != 0 || Input::Axis("Vertical") != 0 ||
                           (PlayerInput::instance && PlayerInput::instance->rushState);
    // Firing takes precedence over moving: 1 against 0.8.
    if (wasFiring || onTheMove) {
        firingTimeStamp = wasFiring ? usingWeapon->parameters.CoolingTime : 0.001f;
        accumulatedRecoil = wasFiring ? 1 : kSpreadOnTheMove;
        recoveringRecoilTimeStamp = 0;
    }
    // Smooths the jump: from rest, the first frame of firing gives 0.8 and the second 0.96.
    rPrevious = Lerp(rPrevious, accumulatedRecoil, exponentialAlpha);
    if (Crosshair::instance)
        Crosshair::instance->spread = rPrevious;
}

// Without the test for null, no weapon at all would match the first empty pocket. A weapon in no
// pocket, such as a seat's tool, has 0.
int Unit::GetSpareAmmo(const Weapon* weapon) const {
    for (int pocket = 0; pocket < kPockets; ++pocket)
        if (weapon && AllWeapon[pocket] == weapon)
            return spareAmmo[pocket];
    return 0;
}

int Unit::ChangeSpareAmmo(int howmuch, int slot) {
    if (slot < 0 || spareAmmo[slot] < 0) // the negative values are marks, not counts
        return 0;
    // Takes no more than there is: asked for 30 with 12 left, it hands out 12 and leaves 0. A
    // negative request takes nothing.
    const int taken = std::clamp(howmuch, 0, spareAmmo[slot]);
    spareAmmo[slot] -= taken;
    UpdateAmmoUi();
    return taken;
}

void Unit::OnAmmoValueChanged() {
    // Only ever raises needHelp; AddAmmo is where it is lowered. TakesResupply comes first, as it
    // rules out an empty hand before RunsLow looks at the weapon.
    needHelp |= TakesResupply(usingWeapon) && RunsLow(*usingWeapon);
    UpdateAmmoUi();
}

void Unit::AddAmmo() {
    needHelp = false;
    bool changed = false;
    for (int pocket = 0; pocket < kPockets; ++pocket) {
        const Weapon* weapon = AllWeapon[pocket];
        if (!TakesResupply(weapon))
            continue;
        const Weapon::Configuration& tuning = weapon->parameters;
        // With a full supply of 6 and a rate of 2, 5 becomes 6 and not 7. A stock of 10 also gives
        // 6, which the next test discards.
        const int refilled = std::min(tuning.SpareMagazines, spareAmmo[pocket] + tuning.ReplenishmentRate);
        if (refilled > spareAmmo[pocket]) { // a bought stock may be larger than a full supply
            spareAmmo[pocket] = refilled;
            changed = true;
            UpdateAmmoUi(weapon);
        }
        needHelp |= RunsLow(*weapon);
    }
    if (!changed)
        return;
    // The loop left the text of the last refilled pocket on the HUD; this puts back that of the
    // weapon in hand.
    OnAmmoValueChanged();
    if (OperatingInterface* hud = Hud())
        hud->PlayerSeGroup2();
}

void Unit::UpdateAmmoUi(const Weapon* _weapon) {
    if (OperatingInterface* hud = Hud())
        hud->WeaponAmmo->SetText(hud->UpdateUI(_weapon ? _weapon : usingWeapon.Get()));
}

} // namespace Drevolt
