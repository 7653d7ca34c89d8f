// The human's controller: turns the touch controls and keys into the answers that his soldier and his vehicle ask for,
// and keeps the cameras and the HUD's buttons in step. Its topics are in player_input.cpp (moving),
// player_input_weapons.cpp, player_input_seats.cpp and player_input_life.cpp (views, death and respawn).
#pragma once

#include "core/process.h"
#include "core/units/unit_brains.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "player/rig/weapon_pose.h"

namespace Drevolt {

struct LevelBadge;

class AudioList;
class CharacterCapsule;
class FirstPersonController;
class OperatingInterface;
class PaceSimulationSystem;
class TouchButton;

class PlayerInput : public UnitBrains {
public:
    static constexpr float kStandingHeight = 1.8f, kCrouchedHeight = 0.5f; ///< m, of the capsule

    static inline Ref<PlayerInput> instance;
    static inline int Group = -1; ///< the player's team

    // Authored.
    Ref<Camera> fpsCamera, tpsCamera;
    Ref<Camera> weaponCamera; ///< draws the arms and the weapon over `fpsCamera`'s view
    Ref<PaceSimulationSystem> Shoulder;
    Ref<Object> fpsItemContainer;
    Ref<Object> feet; ///< stays at the capsule's foot, and carries the body
    Ref<AudioList> SeArry;
    Refs<Renderer> characterMesh;
    AssetReference<const LevelBadge> operationHandle; ///< the player's level badge, being loaded

    bool rushState = false; ///< sprint is switched on, though something may be holding it back

    Vec3 Across() override;
    bool Muzzle() override { return false; }
    Vec3 Speed() override;
    bool OnGround() override;
    bool Attack() override;
    bool ProjectToGround() override { return false; }
    Vec3 SwimMove() override;
    Vec2 BoatMove() override { return CarMove(); }
    Vec2 CarMove() override;
    Vec4 HelicopterMove() override;
    float baseLateral() override;
    bool Squat() override { return squatInput; }
    bool Aiming() override;
    bool Reload() override;
    bool isRush() override;
    GeneratePoint* SetStarting() override;
    Object* RightHandTra() override { return fpsItemContainer; }
    WeaponCatalogues::MultiPack GetPreSet() override;
    bool IsTeamAction() override { return false; }

    void ChangeGun(Weapon* weapon) override;
    void behurt(float damage, float balanceDamage, Vec3 point, Vec3 direction, Vec3 force) override;
    void BanMove() override { AllowMoving(false); }
    void CanMove() override { AllowMoving(true); }
    void GetOn(Chair* seat) override;
    void GetOff(Vec3 exitPosition, Quat flatFacing) override;
    void FreeFall() override { SetTpsView(); }
    void setForth() override;
    void FreeFallOver() override { SetFpsView(); }
    void Over() override;
    void Generation(Vec3 position) override;
    void Backlash(Vec3 impulse) override;
    void BeginSquat() override;
    bool SquatOver() override;

    bool IsReloading() const;
    /// Takes the seat that he is looking at, if there is one within reach.
    void checkCanGetOn();
    /// A shot that passes or lands near him.
    void ShootSound(Vec3 position, float pitch);

    Camera& ActiveCamera() const;
    void SetFpsView();
    void SetTpsView();
    void OpenCamaras() { SetFpsView(); }
    void CloseAllCamera(); ///< for a vehicle's own camera to take over
    void CloseAllAudio();

    void ShowPreSetUIWhenDie();
    void ShowPreSetUI();
    void HidePreSetUI();

private:
    static OperatingInterface& Hud();
    /// Lights a button while what it switches is on.
    static void Highlight(TouchButton& button, bool on);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    void AllowMoving(bool allowed);
    void CheckInputLoop();
    void UpdateLook();
    void SetHeight(float height);
    void StandUp();

    bool MayFire();
    bool PressToFire(bool pressed);
    bool HoldToAim(bool held, bool released);
    bool EnemyUnderCrosshair(float reach) const;
    void UpdateAim();
    void PoseWeapon();
    void SetGunFov(const Weapon* weapon);
    void CloseFPSRender();
    void OpenFPSRender();

    Collider* SeatInReach() const;
    void UpdateUseButton();
    void UseSeat();
    void TakeNextSeat();
    bool HasOutsideView() const;
    bool IsViewOutside() const;
    void SetViewOutside(bool outside);
    void SwingHullViewWithGun();
    void RestHullView();

    void ShowView(bool firstPerson);
    void FaceTheFront();
    void TPSLoop(bool forceUseActorPosition);
    void LoadLevel();
    void OnIconLoadDone(const Sprite& icon);
    void OnsceneLoaded();

    Ref<CharacterCapsule> character;
    Ref<FirstPersonController> firstPerson;
    Ref<Object> fpsCameraParent;
    Vec3 fpsRelativePosition, unitInitPos;
    bool canMove = true;
    bool aimstate = false;
    bool squatInput = false;
    bool Squating = false;
    bool isGUSTAF = false;  ///< keeps its crosshair while it is aimed
    bool isMiniGun = false; ///< fires while held, once it is up
    bool isOldAndCheapDevice = false;
    int CarSlotID = 0; ///< the seat to try next
    int SkipFrame = 0;
    Ray attackRay;
    Vec3 attackDir; ///< the screen point that the last auto-fire probe went through; z is 0
    Process cannotLeaveProcess{1}, hasNotBeenGroundedProcess{1.5f}, sprintCannotFireProcess{0.2f};
    WeaponPose pose_;
    Ref<Chair> seat_; ///< kept until `GetOff`, by when the soldier has forgotten it
    /// A helicopter's view from behind the hull that a gunner's look has swung round, and where it rests otherwise.
    Ref<Object> swungView_;
    Vec3 viewRestPosition_;
    Quat viewRestRotation_;
    std::int64_t sprintPressFrame_ = -1;
};

} // namespace Drevolt
