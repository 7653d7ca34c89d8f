// The base of everything that a soldier can hold or man. A weapon never fires by itself: its soldier polls `Fire` while
// the trigger is held. The clip lives here; the spare rounds live in the soldier's pocket.
#pragma once

#include "core/units/unit.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects/particles.h"

namespace Drevolt {

class bullet;

class Weapon : public Component {
public:
    /// How well it suits a kind of target.
    enum class Effectiveness { No, Yes, Preferred };

    static constexpr int kEndlessClip = -1;        ///< as `Magazine`
    static constexpr int kNoSpare = -1;            ///< as `SpareMagazines`: no spare rounds and no resupply
    static constexpr int kEndlessSpare = -2;       ///< as `SpareMagazines`
    static constexpr float kFlattenedScope = 0.2f; ///< z scale of a long optic at the eye

    /// Each weapon has its own copy, which its attachments change.
    struct Configuration {
        bool succession = false; ///< automatic fire
        int Magazine = 10;
        int SpareMagazines = 50;    ///< spare rounds
        int ReplenishmentRate = 10; ///< rounds from one resupply
        float FillingTime = 2;      ///< s to reload
        float CoolingTime = 0.2f;   ///< s between shots
        float leadTime = 1.2f;      ///< s to draw
        float SightField = 50;      ///< degrees of view while aiming
        bool IsFillOnFire = false;  ///< reloads by itself whatever the setting
        bool expose = true;         ///< a shot gives the shooter away
        bool stereoSound = false;   ///< bypasses the effects group

        Ref<Object> sparksPos;          ///< the muzzle
        Ref<ParticleSystem> sparks;     ///< its flash
        Ref<ParticleSystem> ballistics; ///< the ejected shell
        int bulletCount = 1;
        Template bulletAsset;
        float recoil = 2;
        float floatingRecoil = 0.2f; ///< the random part
        float tremble = 0;           ///< spread
        float rebound = 0.3f;        ///< the snap of the weapon in the player's hands
        float reboundTime = 0.4f;    ///< s
        float reboundCount = 4;

        // For bots.
        bool TeammateInjuries = false;
        float TeammateAim = 1;                         ///< factor on how far off its mark a bot will fire
        Effectiveness cure = Effectiveness::Yes;       ///< against a soldier
        Effectiveness cureTeam = Effectiveness::No;    ///< a group
        Effectiveness cureNormal = Effectiveness::Yes; ///< an unarmoured vehicle
        Effectiveness cureTank = Effectiveness::No;
        Effectiveness curePlane = Effectiveness::No;
        float cureRange = 100; ///< m

        // The models of the attachments that it can carry, inactive until fitted.
        Ref<Object> FlameDamper, Silencer, Compensator;
        Ref<Object> Scope8x, HolographicScope, Binocular, RedDotScope, SniperScope;
        Ref<Object> WithOutScope;             ///< the iron sights
        std::array<Int2, 3> ExpansionLevel{}; ///< rounds that each larger magazine adds to the clip and to the spare

        // For the shop alone: an upgrade changes its bars, not the battle.
        bool CanBuyArmorPiercingBullet = true;
        std::array<int, 3> LvDamgeAdd{};
        std::array<float, 3> LvSpeedAdd{}, LvStabilityAdd{};

        int crosshairIndex = 176; ///< the preset, counted from 1
    };

    Configuration parameters;

    // Poses in the player's hands.
    Vec3 normalposition;
    Vec3 aimposition; ///< with an optic
    Vec3 aimpositionWithoutParts;
    Vec3 runposition;
    float runXrotation = 20, runYrotation = 0;
    bool newGun = false; ///< hip fire leaves exactly along the view
    bool canAutoFire = true;
    bool canAim = true;
    Ref<AudioSource> audioSource; ///< the echo of the player's shots
    Clip reloadClip;

    // The model that a bot carries, and its pose in his hand.
    Ref<Object> AIPos;
    Vec3 AINormalposition, AINormalRotation;
    float AIWeaponScale = 1;
    float AI_Sideways = 0; ///< how he leans with it

    Ref<Unit> user;
    bool userIsPlayer = false; ///< never set on a mounted weapon
    int slot = -1;
    int ammo = 0;
    bool unholstered = false;
    bool reloading = false;
    bool aiming = false;
    bool holdingFire = false;
    float lastFired = 0;       ///< game time
    float projectileSpeed = 0; ///< m/s
    Ref<Animator> animator;    ///< first person only

    // Fitted attachments.
    bool WithPartsScope = false;
    bool needFlattenScope = false;
    Ref<Object> needFlattenScopeTransform;
    bool useArmorPiercingBullet = false, useHightSpeedBullet = false, useTracerBullet = false;

    // Setting up.
    virtual void FindRenderers(bool thirdperson);
    virtual void Equip(Unit& newUser);
    /// Strips a new weapon down to the model that a bot carries.
    virtual void CullFpsObjects();
    /// The same, keeping every piece of that model and putting the muzzle at its origin.
    virtual void CullFpsObjects2();
    void AssignFpAudioMix();
    void LoadPartsSetting(std::string_view name);
    /// Its local rotation in the player's hands.
    Quat RestRotation() const;

    // Handling.
    virtual void load();   ///< draws it
    virtual void unload(); ///< holsters it
    void Drop();
    virtual void Hide();
    virtual void Show();
    virtual void Fire(Vec3 direction, bool useMuzzleDirection);
    virtual void StopFire();
    virtual void SetAiming(bool aimed);
    virtual void Reload(bool overrideHolstered);

    virtual bool CanFire() const;
    virtual bool CanBeAimed() const { return unholstered && !reloading; }
    virtual bool IsToggleable() const { return false; }
    virtual Vec3 MuzzlePosition() const { return parameters.sparksPos ? parameters.sparksPos->Position() : Position(); }
    bool CoolingDown() const { return Time::Now() - lastFired < parameters.CoolingTime; }

    virtual int GetSpareAmmo() const { return user ? user->GetSpareAmmo(this) : 0; }
    bool AmmoFull() const { return ammo >= parameters.Magazine; }
    bool IsEmpty() const { return ammo == 0; }
    bool HasLoadedAmmo() const { return ammo > 0 || parameters.Magazine == kEndlessClip; }
    bool HasInfiniteSpareAmmo() const { return parameters.SpareMagazines == kEndlessSpare; }
    bool HasSpareAmmo() const { return HasInfiniteSpareAmmo() || GetSpareAmmo() > 0; }
    bool HasAnyAmmo() const { return HasLoadedAmmo() || HasSpareAmmo(); }
    bool AllowsResupply() const { return parameters.SpareMagazines != kNoSpare && parameters.ReplenishmentRate != 0; }

    Effectiveness EffectivenessAgainst(Unit::AimsType targetType) const;
    bool EffectiveAtRange(float range) const { return range < parameters.cureRange; }

protected:
    static constexpr ParameterId tuck{"tuck"}, aim{"aim"}, reload{"reload"}, noammo{"no ammo"}, fire{"fire"},
        unholster{"unholster"};

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    virtual void Shoot(Vec3 direction, bool useMuzzleDirection);
    virtual bullet* SpawnProjectile(Vec3 direction);
    virtual void StartFireLoop();
    virtual void StopFireLoop();
    virtual void ReloadDone();
    /// Takes up to `count` spare rounds, and returns how many there were.
    virtual int RemoveSpareAmmo(int count);

    /// A projectile of the user's, on its way from `muzzle` with this weapon's spread.
    bullet& Launch(Vec3 muzzle, Vec3 direction) const;
    void LoadSpecialRounds(bullet& projectile) const;
    virtual void SpendRound();
    void BeginShot();
    void FinishShot();
    void Kick() const;
    void AmmoChanged();
    /// Gives up whatever it was doing: firing, reloading, being drawn.
    void Stow();
    void UnholsterDone();
    void PlayReverbAudio();
    bool IsHeldByPlayer() const { return user && !user->isAI; }
    bool HasActiveAnimator() const { return animator && animator->IsRunning(); }
    void Animate(ParameterId trigger) const;
    void Animate(ParameterId flag, bool value) const;
    void EnableOverrideLayer() const { SetOverrideLayer(1); }
    void DisableOverrideLayer() const { SetOverrideLayer(0); }

    Ref<AudioSource> _audio; ///< the shot, or the loop of automatic fire
    float weaponVolume = 1;
    Process stopFireLoop{0.12f};
    bool fireLoopPlaying = false;
    Refs<Renderer> renderers;

private:
    void SetOverrideLayer(float weight) const;
    void FitOptic(std::string_view name);
    void FitMuzzle(std::string_view name);
    void SwapLenses() const;
    void StretchScopeForReload();
};

/// On each attachment's model: an optic's lens, and how it looks from the hip and at the eye.
class PartsData : public Component {
public:
    Ref<Renderer> GlassRenderer;
    std::shared_ptr<Material> GlassMaterial1, GlassMaterial2;

    // Notes for whoever authors a part; the game does not read them.
    bool isFlameDamper = false, isSilencer = false, isCompensator = false;
    float CompensatorOffset = 0;
    float Fov = 20;
};

} // namespace Drevolt
