/*
 * Turns values pushed in by other code into the labels, fill bars, colours and active flags of the
 * battle display. The canvas starts closed. Weapon calls write to all weapon bars at once, so
 * choosing another bar needs no refill. The vehicle bar is shown either directly or by a timed
 * flash, and both share one routine handle. Only the vehicle's health is polled every frame, and
 * the ranking is filled in when its button is pressed.
 */
#include "player/hud/operating_interface.h"

#include <fmt/format.h>

#include "combat/vehicles/vehicle.h"
#include "combat/weapons/weapon.h"
#include "core/flow/system_core.h"
#include "core/geometry.h"
#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "core/world/props.h"
#include "engine/platform/device.h"
#include "player/hud/control_layout.h"

namespace Drevolt {
namespace {

// A weapon's slot indexes the HUD's pocket arrays directly, so both counts have to agree.
static_assert(OperatingInterface::kPockets == Unit::kPockets);

// A clip of 7 with 21 spare gives "7/21", and with endless spare "7/∞". Any other negative spare
// shows the clip alone. An endless clip has no number of its own, so with no spare left it shows
// "0".
std::string AmmoText(const Weapon& weapon) {
    const int spare = weapon.GetSpareAmmo();
    const std::string loaded = weapon.ammo == Weapon::kEndlessClip ? "" : std::to_string(weapon.ammo);
    if (spare < 0)
        return spare == Weapon::kEndlessSpare ? loaded + "/∞" : loaded;
    if (loaded.empty())
        return spare == 0 ? "0" : "";
    return fmt::format("{}/{}", loaded, spare);
}

void FillRow(const OperatingInterface::RankRow& row, const Unit& unit, const char* suffix = "") {
    row.ScoreRankName->Self().Parent()->SetActive(true);
    row.ScoreRankName->SetText(Label::Literal(unit.nickName) + suffix);
    row.ScoreRankKills->SetText(std::to_string(unit.killCount));
    row.ScoreRankScore->SetText(fmt::format("{}", unit.Score));
    row.ScoreRankLevelIcon->sprite = unit.LevelIcon;
}

} // namespace

// Bar 0 uses the short form: pocket 2 is "SwitchWeapon2" there, but "SwitchWeapon2Type3" on bar 3.
std::string OperatingInterface::PocketButtonName(int bar, int pocket) {
    return bar == 0 ? fmt::format("SwitchWeapon{}", pocket) : fmt::format("SwitchWeapon{}Type{}", pocket, bar);
}

const char* OperatingInterface::OwnNameSuffix() { return Device::IsChinese() ? "(你)" : "(You)"; }

void OperatingInterface::OnCreate() {
    instance = this;
    canvas = Get<Canvas>();
    // Close goes through canvas, so it has to come after the lookup.
    Close();
}

void OperatingInterface::OnStart() {
    rankBtn->Self().SetActive(!SystemCore::instance->LoneWolfMode);
    // The ranking stays up only while the button is held.
    rankBtn->pressed.Subscribe(this, [this] { ShowRanking(); });
    rankBtn->released.Subscribe(this, [this] { ScoreRankPanel->SetActive(false); });
    LoadUserSetting();
}

void OperatingInterface::OnFrame() {
    const Unit* player = UnitManager::instance->mainPlayer;
    if (const Vehicle* vehicle = player ? player->RiddenVehicle() : nullptr)
        UpdateCarUI(vehicle->GetHealthRatio());
}

void OperatingInterface::ApplyMode(const Mode& mode) {
    for (const UIMode& entry : mode)
        entry.ui->SetActive(entry.toggle);
}

// Fire1 is stored under a fixed key, the others under their object's name, so renaming one of
// those objects changes the key its place is looked up by.
void OperatingInterface::LoadUserSetting() {
    PlaceAsStored(RectOf(*Fire1), "Fire1");
    for (RectTransform* control : {Reload, Fire2, Jump, Crouch, Fire11, Joystick})
        PlaceAsStored(*control, control->Self().name);
}

void OperatingInterface::UpdateHpUI(float amount) {
    // Rounded up, so a soldier with 0.3 health left reads +1 and not +0. The bar uses the exact
    // amount.
    health->SetText(fmt::format("+{}", int(std::ceil(amount))));
    hp->fillAmount = amount / Unit::kFull;
}

void OperatingInterface::PlayerSeGroup1() { PlayerAudioGroup1->AudioPlay(); }
void OperatingInterface::PlayerSeGroup2() { PlayerAudioGroup2->AudioPlay(); }

void OperatingInterface::ReportKill(const std::string& line) {
    constexpr float kFadeTime = 5; ///< s
    KillReport->SetText(line);
    KillReport->color = kWhite;
    // The previous fade has to end first, or two tweens would write the colour of the new line.
    // InQuint keeps the text readable for long: halfway through, it has gone only about 3% of the
    // way to clear.
    killFade_.Kill();
    killFade_ = Tween::To(this, kWhite, kClear, kFadeTime, [this](Color color) {
                    KillReport->color = color;
                }).With(Ease::InQuint);
}

void OperatingInterface::ShowWeaponBar(int bar) {
    for (int other = 0; other < kWeaponBars; ++other)
        WeaponLayoutType[other].object->SetActive(other == bar);
}

void OperatingInterface::ClearPocket(int pocket) {
    for (const WeaponBar& bar : WeaponLayoutType) {
        bar.WeaponsImg[pocket]->Self().Parent()->SetActive(false);
        bar.WeaponsInfo[pocket]->SetText("");
    }
}

// The slot has to be within 0..kPockets - 1, because it is used as an index here before UpdateUI
// checks it.
void OperatingInterface::ShowPocket(const Weapon& weapon, const Sprite& picture) {
    for (const WeaponBar& bar : WeaponLayoutType) {
        bar.WeaponsImg[weapon.slot]->Self().Parent()->SetActive(true);
        bar.WeaponsImg[weapon.slot]->sprite = picture;
    }
    UpdateUI(&weapon);
}

void OperatingInterface::ShowHeldWeapon(const Weapon* weapon) {
    WeaponName->Self().Parent()->SetActive(weapon);
    WeaponName->SetText(weapon ? weapon->Self().name : "");
    // UpdateUI writes only the pocket labels and returns the text, so this label stays blank until
    // it is set from elsewhere.
    WeaponAmmo->SetText("");
    AimBtn->Self().SetActive(weapon && weapon->canAim);
    for (const WeaponBar& bar : WeaponLayoutType)
        for (int pocket = 0; pocket < kPockets; ++pocket)
            bar.WeaponsHl[pocket]->SetActive(weapon && weapon->slot == pocket);
}

std::string OperatingInterface::UpdateUI(const Weapon* weapon) {
    // Empty hands and weapons that lie in no pocket have no label to refresh.
    if (!weapon || weapon->slot < 0 || weapon->slot >= kPockets)
        return "";
    const std::string text = AmmoText(*weapon);
    for (const WeaponBar& bar : WeaponLayoutType)
        bar.WeaponsInfo[weapon->slot]->SetText(text);
    return text;
}

void OperatingInterface::OpenCarUI(float amount, bool cancelCoroutine) {
    ShowCarBar(true, cancelCoroutine);
    UpdateCarUI(amount);
}

void OperatingInterface::CloseCarUI(bool cancelCoroutine) { ShowCarBar(false, cancelCoroutine); }

void OperatingInterface::ShowCarBar(bool shown, bool cancelCoroutine) {
    // FlashCarBar passes false because it runs under this very handle and would otherwise stop
    // itself. Passing true drops a pending flash, whose end would hide the bar.
    if (cancelCoroutine)
        UIAnimation.Stop();
    carHpBg->Self().SetActive(shown);
}

void OperatingInterface::DoAnimation(float amount) {
    // Without this, an earlier flash would close the bar too soon. A second call 1.5 s into the
    // first keeps it up until 3.5 s.
    UIAnimation.Stop();
    UIAnimation = StartRoutine(FlashCarBar(amount));
}

Routine OperatingInterface::FlashCarBar(float amount) {
    OpenCarUI(amount, false);
    co_await WaitSeconds(2);
    CloseCarUI(false);
}

void OperatingInterface::UpdateProcessUI(float amount, int owner) {
    constexpr std::array kTeamColors{Color::Hex(0x386FED), Color::Hex(0xD38239)};
    if (!ProcessImg->Self().IsActive())
        return;
    ProcessImg->fillAmount = amount;
    // The test also keeps the index inside the two-entry table; every other owner, negative ones
    // included, gets a preset colour.
    ProcessImg->color = owner == 0 || owner == 1 ? kTeamColors[owner] : PresetColors::GetPreset(owner);
}

void OperatingInterface::ShowRanking() {
    UnitManager::ShortSocreRank();
    const Refs<Unit>& ranked = UnitManager::instance->AllUnitForRank;
    // Bounded by both the rows and the units: 12 units fill 12 rows, 30 units fill 20.
    for (int place = 0; place < std::min(kRankedRows, int(ranked.size())); ++place)
        if (ranked[place])
            FillRow(rankRows[place], *ranked[place]);
    const Ref<Unit> player = UnitManager::instance->mainPlayer;
    // The last row is the player's, whatever his place, so he appears there even when he is also
    // among the first 20.
    FillRow(rankRows.back(), *player, OwnNameSuffix());
    const auto found = std::ranges::find(ranked, player.Get(), &Ref<Unit>::Get);
    // The index counts from 0, so index 24 reads "25", a place beyond the listed rows. A player
    // who is not in the list reads "1".
    playerScoreRank->SetText(std::to_string(found == ranked.end() ? 1 : found - ranked.begin() + 1));
    ScoreRankPanel->SetActive(true);
}

} // namespace Drevolt
