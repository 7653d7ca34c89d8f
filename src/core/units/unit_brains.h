// The contract between a soldier's body and whoever steers it. The body decides nothing: it asks its controller every
// update, and tells it whatever changes what it may do.
#pragma once

#include "combat/weapons/weapon_catalogues.h"
#include "engine/scene/component.h"

namespace Drevolt {

class Chair;
class GeneratePoint;
class Unit;
class Weapon;

class UnitBrains : public Component {
public:
    Ref<Unit> unit;

    // Questions.
    virtual Vec3 Across() = 0; ///< the aim direction, of any length
    virtual bool Muzzle() = 0; ///< shots leave along the muzzle instead of along `Across`
    virtual Vec3 Speed() = 0;  ///< the wanted velocity, m/s
    virtual bool OnGround() = 0;
    virtual bool Attack() = 0;          ///< the trigger is held
    virtual bool ProjectToGround() = 0; ///< the body keeps itself on the ground
    virtual Vec3 SwimMove() = 0;
    virtual Vec2 BoatMove() = 0;       ///< steering, throttle
    virtual Vec2 CarMove() = 0;        ///< steering, throttle
    virtual Vec4 HelicopterMove() = 0; ///< yaw, throttle, roll, pitch
    virtual float baseLateral() = 0;   ///< the lean
    virtual bool Squat() = 0;
    virtual bool Aiming() = 0;
    virtual bool Reload() = 0;
    virtual bool isRush() = 0;                           ///< sprinting
    virtual GeneratePoint* SetStarting() = 0;            ///< where to respawn; null for not yet
    virtual Object* RightHandTra() = 0;                  ///< what weapons hang on
    virtual WeaponCatalogues::MultiPack GetPreSet() = 0; ///< the next life's loadout
    virtual bool IsTeamAction() = 0;                     ///< moving as part of a squad

    // News.
    virtual void ChangeGun(Weapon* weapon) = 0;
    virtual void behurt(float damage, float balanceDamage, Vec3 point, Vec3 direction, Vec3 force) = 0;
    virtual void BanMove() = 0;
    virtual void CanMove() = 0;          ///< comes again and again during a get-up
    virtual void GetOn(Chair* seat) = 0; ///< null for a flying soldier, who has no seat
    virtual void GetOff(Vec3 exitPosition, Quat flatFacing) = 0;
    virtual void FreeFall() = 0;                ///< knocked down
    virtual void setForth() = 0;                ///< starting to get up
    virtual void FreeFallOver() = 0;            ///< up again
    virtual void Over() = 0;                    ///< dead
    virtual void Generation(Vec3 position) = 0; ///< respawned
    virtual void Backlash(Vec3 impulse) = 0;    ///< a shot's recoil
    virtual void BeginSquat() = 0;
    virtual bool SquatOver() = 0; ///< true lets the body stand up
};

struct HitResult {
    bool taken = false;
    bool killed = false;
};

/// Everything that hurts a soldier arrives here.
class Damageable : public Component {
public:
    int team = 0; ///< 0 is the player's

    /// `piercing` gets through an enclosed seat; `direction` is the way that the blow travels.
    virtual HitResult Damage(float /*healthDamage*/, float /*balanceDamage*/, bool /*piercing*/, Vec3 /*point*/,
                             Vec3 /*direction*/, Vec3 /*impactForce*/, bool /*isfire*/) {
        return {};
    }
};

} // namespace Drevolt
