// A flat field with just enough of a battle around it for single bodies, whose controllers do as a test tells them.
#pragma once

#include "ai/ai_brains.h"
#include "ai/ai_brains_zuzuzoroz.h"
#include "combat/weapons/weapon.h"
#include "content/soldiers/soldiers.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"
#include "core/units/ragdoll_components.h"
#include "core/units/unit_zuzuzoroz.h"
#include "engine/render/camera.h"
#include "support/world_test.h"

namespace Drevolt {

struct Orders {
    Vec3 aim = kForward;
    Vec3 velocity;
    bool fire = false;
    bool crouch = false;
    GeneratePoint* respawnAt = nullptr;
    int lives = 0; ///< counted by the controller
};

class DrillGroundTest : public WorldTest {
protected:
    static constexpr int kClip = 5, kSpare = 8;
    static constexpr float kShotDamage = 20;

    DrillGroundTest();

    /// Alive, and under its `OrdersOf`. A soldier carries two rifles.
    static Unit& Enlist(const std::string& bot, Vec3 position = {});
    static Orders& OrdersOf(const Unit& unit) { return dynamic_cast<Orders&>(*unit.brains); }
    static HitResult Hit(Unit& unit, float health, float balance, Vec3 force = {}) {
        return unit.Damage(health, balance, false, unit.GetCenterPosition(), Normalized(force), force, false);
    }
    static void Ignite(Unit& unit) { unit.Damage(0, 0, false, {}, {}, {}, true); }

    Ref<Object> ground;
    Ref<Camera> camera; ///< sees the field from the south
    Ref<GeneratePoint> base;
};

} // namespace Drevolt
