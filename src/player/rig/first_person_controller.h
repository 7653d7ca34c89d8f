// Moves the player's rig on foot: looking, walking, running, jumping, footsteps and the bob of the head. The rig itself
// never turns; yaw and pitch both live on the camera's parent.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/physics/character_capsule.h"
#include "player/rig/camera_motion.h"

namespace Drevolt {

class FirstPersonController : public Component {
public:
    float m_WalkSpeed = 4.4f;        ///< m/s
    float m_RunSpeed = 7.4f;         ///< m/s
    float m_RunstepLenghten = 0.6f;  ///< factor on the pace of the steps while running
    float m_JumpSpeed = 6.2f;        ///< m/s
    float m_StickToGroundForce = 10; ///< m/s downwards while grounded, so that slopes are walked down, not fallen down
    float m_GravityMultiplier = 2;
    float m_StepInterval = 4; ///< of the step cycle between footsteps
    MouseLook m_MouseLook;
    bool m_UseFovKick = false;
    FieldOfViewKick m_FovKick;
    bool m_UseHeadBob = true;
    HeadBob m_HeadBob;
    JumpBob m_JumpBob;
    std::vector<Clip> m_FootstepSounds; ///< the first is the one played last
    Clip m_JumpSound, m_LandSound;
    Ref<Object> cameraParent;
    Ref<Camera> m_Camera;

    bool inputEnabled = true;
    bool sprinting = false;

    float StepCycle() const { return m_StepCycle / m_StepInterval; } ///< in steps
    Vec3 Velocity() const { return m_CharacterController->Velocity(); }
    bool OnGround() const { return m_CharacterController->IsGrounded(); }
    void ResetVelocity();
    void SetMouseSensitivityMultiplier(float m, bool invertY);
    void SetMouseEnabled(bool enabled) { m_MouseLook.enabled = enabled; }
    void EnableCharacterController() { m_CharacterController->SetEnabled(true); }
    void DisableCharacterController() { m_CharacterController->SetEnabled(false); }
    /// Moves the rig up or down at once; the view follows over a moment.
    void Lift(float metres);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContact(const Contact& contact) override;

    void NoteLanding();
    float ReadInput(); ///< gives the speed
    Vec3 WantedDirection() const;
    void FallOrJump();
    void ProgressStepCycle(float pace);
    void PlayFootstep();
    void PlaceCamera();

    Ref<CharacterCapsule> m_CharacterController;
    Ref<AudioSource> m_AudioSource;
    bool m_IsWalking = true;
    bool m_Jump = false; ///< wanted, at the next chance
    bool m_Jumping = false;
    bool m_PreviouslyGrounded = false;
    Vec2 m_Input;
    Vec3 m_MoveDir; ///< m/s
    CapsuleTouches m_CollisionFlags;
    Vec3 m_OriginalCameraPosition;
    float m_StepCycle = 0, m_NextStep = 0;
    Vec3 bob_;
    float eyeLag_ = 0; ///< m by which the view is still above its place after a `Lift`
    RoutineHandle fovKick_;
};

} // namespace Drevolt
