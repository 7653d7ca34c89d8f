// Fixtures with the game installed: one for scripts that play it from the boot scene, one that starts in an arena.
#pragma once

#include "content/scenes/battle_scene.h"
#include "core/flow/system_core.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "drive/driver.h"
#include "engine/data/data.h"
#include "support/world_test.h"

namespace Drevolt {

/// The real game under the driver.
class PlayTest : public WorldTest {
protected:
    PlayTest() { Boot(); }
    ~PlayTest() override { driver.reset(); }

    /// Starts the program anew from `config`, with the same data folder.
    void Boot(bool ads = false);
    /// Runs commands separated by semicolons, and returns the last one's answer.
    Data Play(std::string_view script);

    std::unique_ptr<Driver> driver;
};

/// A flat, empty arena, 200 m across, without bots unless a test asks for them. Team 0 holds the point A, 40 m south
/// of the middle, and team 1 the point C, 40 m north; B, in the middle, is neutral.
class BattleTest : public WorldTest {
protected:
    BattleTest();
    ~BattleTest() override { driver.reset(); }

    // Set the options on these before starting.
    static SystemCore& Core() { return *SystemCore::instance; }
    static UnitManager& Registry() { return *UnitManager::instance; }
    static SettlementInterface& Board() { return *SettlementInterface::instance; }
    static Unit& Player() { return *Registry().mainPlayer; }
    static Battalion& Point(int index) { return *Registry().CreatePoints[index].As<Battalion>(); }

    /// `furnish` adds to the scene while it is built. Navigation is baked afterwards only if asked for.
    void StartBattle(std::function<void()> furnish = {}, bool navigation = false);
    /// A living bot from a template such as "Soldier/0" or "ZuzuzoRoz/Light". A `thinking` one has a squad and a will.
    Unit& SpawnBot(std::string_view recipe, Vec3 position, bool thinking = false);
    Data Play(std::string_view script);

    std::unique_ptr<Driver> driver;

private:
    std::function<void()> furnish_;
};

} // namespace Drevolt
