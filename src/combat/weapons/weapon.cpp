// Drawing, firing and reloading.
#include "combat/weapons/weapon.h"

#include "combat/projectiles/bullet.h"
#include "core/flow/system_core.h"
#include "engine/data/log.h"
#include "engine/math/random.h"
#include "engine/ui/crosshair.h"
#include "player/global_settings_manager.h"

namespace Drevolt {
namespace {

constexpr float kSpeedWithoutProjectile = 100; ///< m/s
constexpr float kSilencedVolume = 0.2f;
constexpr float kEchoDistance = 50; ///< m ahead of the muzzle

void DestroyChildrenBut(const Object& parent, const Object* kept, const Object* alsoKept) {
    for (Object* child : parent.Children())
        if (child != kept && child != alsoKept)
            child->Destroy();
}

} // namespace

void Weapon::OnCreate() {
    const Template& projectile = parameters.bulletAsset;
    // Read from the template, so that the speed is known before anything has been fired.
    projectileSpeed = projectile ? projectile.Inspect().Get<bullet>()->parameter.velocity : kSpeedWithoutProjectile;
    animator = Get<Animator>();
    _audio = Get<AudioSource>();
}

void Weapon::OnStart() {
    ammo = parameters.Magazine;
    if (_audio) {
        weaponVolume = parameters.expose ? _audio->volume : kSilencedVolume;
        _audio->loop = parameters.succession;
    }
    if (userIsPlayer) {
        // Detached so that `PlayReverbAudio` can leave it standing in the world, away from the
        // weapon. It no longer dies with the weapon's tree, which is why `OnDestroy` removes it.
        if (audioSource)
            audioSource->Self().SetParent(nullptr);
        return;
    }
    audioSource = nullptr;
    if (_audio)
        _audio->pitch *= Random::Range(0.97f, 1.02f); // no two bots sound quite alike
}

void Weapon::OnFrame() {
    if (!stopFireLoop.End()) {
        // Fades the loop out from `weaponVolume`: a quarter of the way from 0.8 it is at 0.6. The
        // sound is stopped only when the fade is over.
        _audio->volume = (1 - stopFireLoop.normalization()) * weaponVolume;
        if (stopFireLoop.TrueEnd())
            _audio->Stop();
    }
    if (user && HasActiveAnimator())
        animator->SetBool(tuck, user->brains->isRush());
}

void Weapon::OnDestroy() {
    if (audioSource)
        audioSource->Self().Destroy();
}

// Without a third-person model the list stays as it was.
void Weapon::FindRenderers(bool thirdperson) {
    if (const Object* model = thirdperson ? AIPos.Get() : &Self())
        renderers = model->AllInTree<Renderer>();
}

void Weapon::Equip(Unit& newUser) {
    user = newUser;
    userIsPlayer = !newUser.isAI;
}

void Weapon::CullFpsObjects() {
    if (AIPos) {
        // The model and the muzzle are moved out of the first-person tree before the rest of it is
        // destroyed, as they would go with their parents. The muzzle hangs on the model and so
        // survives with it.
        AIPos->SetParent(&Self());
        for (const char* movingPiece : {"bolt", "clip", "sights_1", "cock"})
            if (Object* piece = AIPos->Find(movingPiece))
                piece->SetActive(false);
        if (parameters.sparksPos) {
            parameters.sparksPos->SetParent(AIPos);
            parameters.sparksPos->SetLayerOfTree(AIPos->Layer()); // its flash is now seen in the world
        }
    }
    DestroyChildrenBut(Self(), AIPos, parameters.sparksPos);
}

void Weapon::CullFpsObjects2() {
    AIPos->SetParent(&Self());
    parameters.sparksPos->SetLocalPosition(AIPos->LocalPosition());
    AIPos->SetLocalRotation({});
    DestroyChildrenBut(Self(), AIPos, parameters.sparksPos);
}

void Weapon::AssignFpAudioMix() {
    // Looked up here too, so the method does not depend on `OnCreate` having run.
    if (!_audio)
        _audio = Get<AudioSource>();
    if (!_audio)
        return;
    _audio->spatialBlend = 0.4f;
    if (!parameters.stereoSound)
        _audio->output = SystemCore::instance->SeAudio;
}

Quat Weapon::RestRotation() const { return FromEuler(Self().name.find("MiniGun") != std::string::npos ? -9 : 0, 0, 0); }

void Weapon::load() {
    // Clearing `unholstered` makes `CanFire` refuse until `UnholsterDone` comes after `leadTime`.
    unholstered = aiming = false;
    Animate(noammo, !HasAnyAmmo());
    Animate(aim, false);
    Animate(unholster);
    Show();
    DisableOverrideLayer();
    Invoke("UnholsterDone", parameters.leadTime, [this] { UnholsterDone(); });
    if (IsHeldByPlayer() && Crosshair::instance)
        Crosshair::instance->SetPreset(parameters.crosshairIndex - 1);
}

void Weapon::UnholsterDone() {
    EnableOverrideLayer();
    unholstered = true;
}

void Weapon::Stow() {
    Weapon::StopFire(); // the base stop only: a minigun's barrels keep their spin while it is put away
    unholstered = reloading = false;
    // Drops a pending `UnholsterDone` or `ReloadDone`, which would otherwise reach a weapon that
    // has been put away. `reloading` is cleared by hand above because of this. A plain reload
    // takes its ammo only at the end, so breaking it off costs no spares.
    CancelInvokes();
}

void Weapon::unload() {
    Stow();
    aiming = false;
    Self().SetActive(false);
}

void Weapon::Drop() {
    Stow();
    user = nullptr;
    Self().Destroy();
}

void Weapon::Hide() {
    // The pieces that only the other kind of user sees are gone by now.
    if (std::erase(renderers, nullptr) > 0)
        Log::Info(Self().name);
    // The erasing above has removed the null entries, so they are not checked here as they are in
    // `Show`.
    for (Renderer* renderer : renderers)
        renderer->SetEnabled(false);
}

void Weapon::Show() {
    for (Renderer* renderer : renderers)
        if (renderer)
            renderer->SetEnabled(true);
}

void Weapon::Fire(Vec3 direction, bool useMuzzleDirection) {
    if (CanFire()) {
        // Also taken while the last burst is still fading, so that firing again brings back the
        // full volume.
        if (parameters.succession && _audio && (!_audio->IsPlaying() || !stopFireLoop.End()))
            StartFireLoop();
        Shoot(direction, useMuzzleDirection);
    }
    // Set even when the shot was refused. A weapon without `succession` that is pulled during a
    // reload therefore stays silent until `StopFire` has released the trigger.
    holdingFire = true;
}

bool Weapon::CanFire() const {
    return unholstered && !reloading && HasLoadedAmmo() && (parameters.succession || !holdingFire) && !CoolingDown();
}

void Weapon::StopFire() {
    if (parameters.succession)
        StopFireLoop();
    holdingFire = false;
}

void Weapon::StartFireLoop() {
    _audio->volume = weaponVolume;
    _audio->Play();
    stopFireLoop.Kill();
    fireLoopPlaying = true;
}

void Weapon::StopFireLoop() {
    // The exchange starts the fade once for each loop. Further calls, from an empty clip or a
    // reload, do not start it over.
    if (std::exchange(fireLoopPlaying, false))
        stopFireLoop.Start();
}

// One call is one shot: with a `bulletCount` of 8 it launches eight projectiles and spends one
// round. The round has to be spent before `FinishShot`, which looks at what is left to decide on
// the reload and on the end of the loop.
void Weapon::Shoot(Vec3 direction, bool useMuzzleDirection) {
    if (useMuzzleDirection)
        direction = parameters.sparksPos->Forward();
    BeginShot();
    for (int pellet = 0; pellet < parameters.bulletCount; ++pellet)
        SpawnProjectile(direction);
    if (parameters.sparks)
        parameters.sparks->Play();
    SpendRound();
    Kick();
    FinishShot();
}

void Weapon::BeginShot() {
    // Only an exposed weapon draws attention to its user.
    if (parameters.expose)
        user->AttractHatred();
    lastFired = Time::Now();
    Animate(fire);
}

void Weapon::FinishShot() {
    AmmoChanged();
    if (IsHeldByPlayer() && parameters.ballistics)
        parameters.ballistics->Play();

    if (!parameters.succession && _audio)
        _audio->Play();
    else if (IsEmpty())
        StopFireLoop();
    if (IsHeldByPlayer() && audioSource)
        PlayReverbAudio();
}

void Weapon::SpendRound() {
    if (ammo != kEndlessClip && !user->vip)
        --ammo;
}

void Weapon::Kick() const {
    // A fixed push backwards along z, with a random part on top that differs from shot to shot.
    user->MakeBacklash(Vec3{0, 0, -parameters.recoil} + Random::InUnitSphere() * parameters.floatingRecoil);
}

bullet* Weapon::SpawnProjectile(Vec3 direction) {
    bullet& projectile = Launch(parameters.sparksPos->Position(), direction);
    if (IsHeldByPlayer())
        LoadSpecialRounds(projectile);
    return &projectile;
}

bullet& Weapon::Launch(Vec3 muzzle, Vec3 direction) const {
    // The scatter is added to the direction before it becomes a rotation. For a direction of
    // length 1, a `tremble` of 0.02 turns the shot by at most about 1 degree.
    const Quat heading = LookRotation(direction + Random::InUnitSphere() * parameters.tremble);
    bullet& projectile = *parameters.bulletAsset.Instantiate(muzzle, heading).Get<bullet>();
    projectile.owner = user;
    return projectile;
}

void Weapon::PlayReverbAudio() {
    audioSource->Stop();
    audioSource->Self().SetPosition(parameters.sparksPos->Position() + parameters.sparksPos->Forward() * kEchoDistance);
    audioSource->Play();
}

// To be called after each change of `ammo`: it tells the user, updates the animation and, when the
// clip has run dry but spares remain, may start the reload.
void Weapon::AmmoChanged() {
    if (user)
        user->OnAmmoValueChanged();
    Animate(noammo, !HasAnyAmmo());
    if (!HasLoadedAmmo() && HasSpareAmmo() && !reloading &&
        (parameters.IsFillOnFire || GlobalSettingsManager::GetSetting().autoReload))
        Reload(false);
}

void Weapon::Reload(bool overrideHolstered) {
    // `overrideHolstered` lets a reload begin while the weapon is still being drawn. Nothing lets
    // a second one begin during the first.
    if (reloading || (!unholstered && !overrideHolstered))
        return;
    StopFireLoop();
    Animate(reload);
    if (userIsPlayer && SystemCore::instance)
        SystemCore::instance->audioSource->PlayOneShot(reloadClip);
    DisableOverrideLayer();
    reloading = true;
    if (needFlattenScope && aiming)
        StretchScopeForReload();
    // The ammo itself moves only in `ReloadDone`, so until then the count shows what was left in
    // the clip.
    Invoke("ReloadDone", parameters.FillingTime, [this] { ReloadDone(); });
}

void Weapon::ReloadDone() {
    EnableOverrideLayer();
    // Cleared before `AmmoChanged`, which starts no reload while it is set.
    reloading = false;
    // With 12 of 30 left this asks for 18 and adds whatever the spares give.
    ammo += RemoveSpareAmmo(parameters.Magazine - ammo);
    AmmoChanged();
}

// Gives back how many rounds the caller may add: all of them with endless spares, and none without
// a user.
int Weapon::RemoveSpareAmmo(int count) {
    if (HasInfiniteSpareAmmo())
        return count;
    return user ? user->ChangeSpareAmmo(count, slot) : 0;
}

void Weapon::SetAiming(bool aimed) {
    aiming = aimed;
    Animate(aim, aimed);
    SwapLenses();
}

Weapon::Effectiveness Weapon::EffectivenessAgainst(Unit::AimsType targetType) const {
    switch (targetType) {
    case Unit::AimsType::InfantryGroup: return parameters.cureTeam;
    case Unit::AimsType::Unarmored: return parameters.cureNormal;
    case Unit::AimsType::Armored: return parameters.cureTank;
    case Unit::AimsType::Air: return parameters.curePlane;
    case Unit::AimsType::Infantry: break;
    }
    // Infantry, and any value that the switch does not name, gets the general rating.
    return parameters.cure;
}

void Weapon::Animate(ParameterId trigger) const { Animate(trigger, true); }

// Does nothing without an active animator, so callers need not check for one.
void Weapon::Animate(ParameterId flag, bool value) const {
    if (HasActiveAnimator())
        animator->SetBool(flag, value);
}

void Weapon::SetOverrideLayer(float weight) const {
    if (HasActiveAnimator())
        animator->SetLayerWeight(1, weight);
}

} // namespace Drevolt
