/*
 * Turns input into movement of the capsule and places the camera on it. Frames turn the view,
 * collect jump presses and set the camera; physics steps read the movement input, build the
 * velocity in `m_MoveDir`, move the capsule and then react to what it touched. The physics step
 * leaves `bob_` behind for the next frame's camera, and a jump press waits in `m_Jump` until a
 * step finds ground.
 */
#include "player/rig/first_person_controller.h"

#include "core/layers.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"

namespace Drevolt {
namespace {

// What counts as ground under him: everything but bodies and their parts, his own included.
constexpr LayerMask kFooting = ~MaskOf(Layers::kSoldier, Layers::kPlayer, Layers::kRagdoll, Layers::kLimb);
constexpr float kEyeCatchUp = 14;     ///< 1/s
constexpr float kPushShare = 0.1f;    ///< N s for each m/s of the capsule
constexpr float kLandingPause = 0.5f; ///< of the step cycle, before the next footstep

} // namespace

void FirstPersonController::OnCreate() {
    m_CharacterController = Get<CharacterCapsule>();
    m_AudioSource = Get<AudioSource>();
    m_OriginalCameraPosition = cameraParent->LocalPosition();
}

void FirstPersonController::OnStart() {
    m_FovKick.SetUp(*m_Camera);
    // The bob and the footsteps advance by the same pace, so with the same interval they keep the
    // same rhythm.
    m_HeadBob.stepInterval = m_StepInterval;
    m_MouseLook.Init(Self(), *cameraParent);
}

// Runs on each physics step while the capsule is off, so a jump pressed during a ride is forgotten
// as well.
void FirstPersonController::ResetVelocity() {
    m_MoveDir = {};
    m_Jump = false;
    eyeLag_ = 0;
}

void FirstPersonController::SetMouseSensitivityMultiplier(float m, bool invertY) {
    m_MouseLook.sensitivityMultiplier = m;
    m_MouseLook.invertY = invertY;
}

void FirstPersonController::Lift(float metres) {
    Self().SetPosition(Position() + kUp * metres);
    // The opposite lag holds the view where it was: after Lift(0.5) it sits 0.5 m below its place
    // and closes in from there. About half of that is gone after 0.05 s, as exp(-14 * 0.05) is
    // 0.497.
    eyeLag_ -= metres;
    PlaceCamera();
}

void FirstPersonController::OnFrame() {
    m_MouseLook.LookRotation(Self(), *cameraParent);
    // Gathered with |= because several frames may pass before a physics step takes the press;
    // plain assignment would lose it.
    m_Jump |= Input::WentDown("Jump") && inputEnabled;
    eyeLag_ *= std::exp(-kEyeCatchUp * Time::Delta());
    PlaceCamera();
}

void FirstPersonController::OnPhysicsStep() {
    const float speed = ReadInput();
    if (!m_CharacterController->IsEnabled()) {
        // Carried by a seat or his ragdoll, or waiting to deploy: when he is set down he has not landed.
        m_PreviouslyGrounded = true;
        return ResetVelocity(); // or gravity would pile up during a ride
    }
    const Vec3 wanted = WantedDirection() * speed;
    // The vertical speed carries over from the last step, so that gravity can build up; the level
    // part is set afresh, even in the air.
    m_MoveDir = {wanted.x, m_MoveDir.y, wanted.z};
    FallOrJump();
    m_CollisionFlags = m_CharacterController->Move(m_MoveDir * Time::Delta());
    // A bumped ceiling ends the rise at once. A fall keeps its speed.
    if (m_CollisionFlags.above)
        m_MoveDir.y = std::min(m_MoveDir.y, 0.0f);
    // Must follow Move, which settles whether he stands on the ground now.
    NoteLanding();

    // Adds the real speed to the wanted one. Walking at a real 4.4 m/s gives 8.8, a footstep about
    // every 0.45 s at an interval of 4; running at 7.4 gives 7.4 + 7.4 * 0.6 = 11.84, one about
    // every 0.34 s.
    const float pace = Length(Velocity()) + speed * (m_IsWalking ? 1 : m_RunstepLenghten);
    const bool stepping = LengthSquared(Velocity()) > kTinyLength && m_Input != Vec2{};
    ProgressStepCycle(stepping ? pace : 0);
    // Advance runs only while he steps on the ground; otherwise the phase rests and the sway fades
    // to nothing.
    bob_ = Lerp(bob_, stepping && OnGround() ? m_HeadBob.Advance(pace) : Vec3{}, kEyeCatchUp * Time::Delta());
}

float FirstPersonController::ReadInput() {
    const bool wasWalking = std::exchange(m_IsWalking, !sprinting);
    m_Input = inputEnabled ? ClampLength(Vec2{Input::Axis("Horizontal"), Input::Axis("Vertical")}, 1) : Vec2{};
    // A sprint goes forwards by itself; sideways input still bends its course.
    if (sprinting)
        m_Input.y = 1;
    if (m_IsWalking != wasWalking && m_UseFovKick && LengthSquared(Velocity()) > 0) {
        // Two kicks at once would both write the field of view.
        fovKick_.Stop();
        fovKick_ = StartRoutine(m_FovKick.Kick(sprinting));
    }
    return sprinting ? m_RunSpeed : m_WalkSpeed;
}

Vec3 FirstPersonController::WantedDirection() const {
    // Flattened and brought back to length 1, so that looking up or down does not slow him.
    const Vec3 forward = Normalized(Flat(cameraParent->Forward()));
    const Vec3 level = forward * m_Input.y + Cross(kUp, forward) * m_Input.x;
    const auto ground = Physics::Raycast({Position(), kDown}, m_CharacterController->height / 2, kFooting);
    // Following the slope shortens the level part, the only part that the caller uses: straight up
    // a slope of 30 degrees, 4.4 m/s becomes about 3.8 m/s over the ground.
    return Normalized(ground ? ProjectOnPlane(level, ground->normal) : level);
}

void FirstPersonController::FallOrJump() {
    if (!OnGround()) {
        m_MoveDir += kGravity * m_GravityMultiplier * Time::Delta();
    } else if (std::exchange(m_Jump, false)) {
        m_MoveDir.y = m_JumpSpeed;
        m_Jumping = true;
        m_AudioSource->PlayOneShot(m_JumpSound);
    } else {
        m_MoveDir.y = -m_StickToGroundForce;
    }
}

void FirstPersonController::NoteLanding() {
    // Goes on only in the step in which he lands or leaves the ground.
    if (std::exchange(m_PreviouslyGrounded, OnGround()) == OnGround())
        return;
    if (OnGround()) {
        StartRoutine(m_JumpBob.Dip());
        m_AudioSource->PlayOneShot(m_LandSound);
        m_NextStep = m_StepCycle + kLandingPause;
        m_Jumping = false;
    }
    // Stepping off an edge without a jump would otherwise begin the fall with the downward speed
    // that held him to the ground. A jump keeps its upward speed.
    if (!m_Jumping)
        m_MoveDir.y = 0;
}

void FirstPersonController::ProgressStepCycle(float pace) {
    m_StepCycle += pace * Time::Delta();
    if (m_StepCycle <= m_NextStep)
        return;
    // Moves on in the air too, only without a sound.
    m_NextStep = m_StepCycle + m_StepInterval;
    if (OnGround())
        PlayFootstep();
}

void FirstPersonController::PlayFootstep() {
    // Draws from all but the first, which was played last, so no clip comes twice running unless
    // it is the only one.
    if (m_FootstepSounds.size() > 1)
        std::swap(m_FootstepSounds[0], m_FootstepSounds[Random::Index(1, int(m_FootstepSounds.size()))]);
    if (!m_FootstepSounds.empty())
        m_AudioSource->PlayOneShot(m_FootstepSounds[0]);
}

void FirstPersonController::PlaceCamera() {
    if (cameraParent->Parent() != &Self()) // in a seat
        return;
    // The capsule moves in physics steps; the view runs on between them, so that it glides at any frame rate.
    Vec3 offset = Flat(Velocity()) * Time::SincePhysicsStep() + kUp * eyeLag_;
    if (m_UseHeadBob)
        offset += cameraParent->Right() * bob_.x + kUp * (bob_.y - m_JumpBob.offset);
    // The offset was summed in world directions, but the camera's position is relative to the rig.
    cameraParent->SetLocalPosition(m_OriginalCameraPosition + Self().DirectionToLocal(offset));
}

// Pushes loose bodies that he walks into, by 0.44 N s at 4.4 m/s. If the last move touched only
// the floor nothing is pushed, so what he stands on stays put.
void FirstPersonController::OnContact(const Contact& contact) {
    if (!m_CollisionFlags.OnlyBelow() && contact.otherBody && !contact.otherBody->IsKinematic())
        contact.otherBody->AddForceAt(Velocity() * kPushShare, contact.point, ForceKind::Impulse);
}

} // namespace Drevolt
