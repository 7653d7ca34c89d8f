// Staging the player: deploying him, putting him somewhere, handing him a weapon.
#include <fmt/format.h>

#include "combat/weapons/weapon.h"
#include "core/match/unit_manager.h"
#include "core/progress.h"
#include "drive/driver.h"
#include "menus/loadout/pre_sets_panel.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

/// Alive, out of any seat, and on his feet.
PlayerInput& StandingPlayer() {
    PlayerInput* player = PlayerInput::instance;
    if (!player || player->unit->WhetherDead)
        throw CommandError("the player is not alive");
    if (player->unit->auditorium)
        player->unit->GetOff();
    if (player->unit->stumble)
        player->unit->GetUpImmediately();
    return *player;
}

Object& HeadOf(const PlayerInput& player) { return *player.fpsCamera->Self().Parent(); }

/// The point is where his feet go.
void Place(Arguments& arguments) {
    const Vec3 position = arguments.Point();
    const float yaw = arguments.Number(), pitch = arguments.Number();
    PlayerInput& player = StandingPlayer();
    player.Generation(position);
    HeadOf(player).SetRotation(FromEuler(pitch, yaw, 0));
}

/// The weapon joins the chosen set, in the first pocket of its kind, and he starts afresh where he stands.
void Give(Arguments& arguments) {
    const std::string name = arguments.Rest();
    const WeaponCatalogues::Entry entry = WeaponCatalogues::EntryNamed(name);
    if (!entry)
        throw CommandError(fmt::format("unknown weapon \"{}\"", name));
    PlayerInput& player = StandingPlayer();
    Unit& soldier = *player.unit;
    const int pocket = std::min<int>(int(entry->type), LoadoutSets::kGear1);
    PreSetsPanel& panel = *PreSetsPanel::instance;
    panel.AllPresets[panel.curPresets].Pocket(pocket) = entry;
    Progress::RefillEmptyGear();

    for (Weapon* weapon : soldier.AllWeapon)
        if (weapon)
            soldier.RemoveWeapon(*weapon);
    const Quat gaze = HeadOf(player).Rotation();
    UnitManager::SetDie(soldier);
    soldier.GenerateAt(player.feet->Position());
    HeadOf(player).SetRotation(gaze);
    soldier.ChangeWeapon(pocket);
}

} // namespace

void AddPlayerCommands(Driver& driver) {
    const auto add = [&driver](const char* name, std::function<void(Arguments&)> stage) {
        driver.AddCommand(name, [&driver, stage](Arguments& arguments) {
            stage(arguments);
            driver.Step();
            return Answer();
        });
    };
    add("place", Place);
    add("give", Give);
    driver.AddCommand("idle", [&driver](Arguments&) {
        driver.stepped.Subscribe(&driver, [](float) {
            if (PreSetsPanel::IsOpen())
                PreSetsPanel::instance->OnDeployClick();
        });
        return Answer();
    });
}

} // namespace Drevolt
