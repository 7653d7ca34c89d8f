// The arena with the player standing in it, looking north, and his weapons worked through real input.
#pragma once

#include <fmt/format.h>

#include "combat/vehicles/vehicle.h"
#include "combat/weapons/weapon.h"
#include "core/layers.h"
#include "engine/platform/preferences.h"
#include "support/battle_test.h"

namespace Drevolt {

class ArsenalTest : public BattleTest {
protected:
    static constexpr Vec3 kStand{30, 0, -60}; ///< away from the capture points
    static constexpr float kTough = 5000;     ///< a dummy's health

    ArsenalTest() {
        Registry().Waiting2CreateTime = 1;
        StartBattle();
        Play("idle; until alive");
        Look(0);
    }

    /// Positive is down.
    void Look(float pitch, float yaw = 0) {
        Play(fmt::format("place {} {} {} {} {}; wait 0.2", kStand.x, kStand.y, kStand.z, yaw, pitch));
    }
    /// In his hands, and drawn.
    template <class Class = Weapon> Class& Give(std::string_view name) {
        Play(fmt::format("give {}; wait 0.6", name));
        return *Player().usingWeapon.As<Class>();
    }
    void Pull(float seconds = 0.05f) { Play(fmt::format("hold Fire1; wait {}; release Fire1", seconds)); }
    void ToggleAim() { Play("tap Fire2; wait 0.4"); }

    /// An enemy who stands still and takes a long time to die.
    static Unit& Toughen(Unit& unit) {
        unit.HP = kTough;
        unit.pacify = kTough;
        return unit;
    }
    Unit& Dummy(float ahead) {
        Unit& dummy = SpawnBot("Soldier/0", kStand + kForward * ahead);
        Step(2);
        return Toughen(dummy);
    }
    /// Facing the player.
    static Object& Wall(float ahead) {
        Object& wall = Object::Create("Wall");
        wall.SetPosition(kStand + Vec3{0, 10, ahead + 0.5f});
        wall.Add<BoxCollider>(Vec3{20, 20, 1});
        return wall;
    }
    /// A box with one seat and the usual health.
    static Vehicle& Hulk(Vec3 offset) {
        const Template hulk("Hulk", [](Object& root) {
            root.SetLayer(Layers::kVehicle);
            root.Add<BoxCollider>(Vec3{3, 3, 5});
            root.Add<RigidBody>(5000).SetKinematic(true);
            auto& vehicle = root.Add<Vehicle>();
            vehicle.seats = {root.AddChild("Seat").Add<Chair>()};
            vehicle.seats[0]->vehicle = vehicle;
            vehicle.burnTime = 100;
        });
        return *hulk.Instantiate(kStand + offset + kUp * 1.5f).Get<Vehicle>();
    }
};

} // namespace Drevolt
