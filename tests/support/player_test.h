// The player in the empty arena.
#pragma once

#include "combat/weapons/weapon.h"
#include "engine/ui/inspect.h"
#include "player/hud/operating_interface.h"
#include "player/player_input.h"
#include "support/battle_test.h"

namespace Drevolt {

inline PlayerInput& Rig() { return *PlayerInput::instance; }
inline Weapon& Gun() { return *Rig().unit->usingWeapon; }
inline OperatingInterface& Hud() { return *OperatingInterface::instance; }
inline Vec3 Eye() { return Rig().fpsCamera->Position(); }
inline void LookAt(Vec3 point) { Rig().fpsCamera->Self().Parent()->LookAt(point); }
inline bool Shows(std::string_view name) { return !FindVisible(name).empty(); }

class PlayerTest : public BattleTest {
protected:
    static constexpr Vec3 kRange{50, 0, 0}; ///< away from every capture point

    void OpenLoadoutPanel() {
        StartBattle();
        Play("until visible Deploy");
    }
    /// Until the weapon is drawn.
    void Deploy() { Play("tap Deploy; until alive; wait 1.5"); }
    /// Facing north.
    void GoToRange() { Play("place 50 0 0 0 0; wait 0.2"); }
    void StartOnRange() {
        OpenLoadoutPanel();
        Deploy();
        GoToRange();
    }
    /// A solid box, measured from `kRange`.
    static Object& AddBlock(Vec3 center, Vec3 size) {
        Object& block = Object::Create("Block");
        block.SetPosition(kRange + center);
        block.Add<BoxCollider>(size);
        return block;
    }
    /// An enemy who stands still and does not fight back.
    Unit& PlaceTarget(Vec3 position) {
        Unit& target = SpawnBot("ZuzuzoRoz/Light", position);
        Run(1);
        return target;
    }
};

} // namespace Drevolt
