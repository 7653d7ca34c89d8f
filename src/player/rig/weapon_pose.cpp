/*
 * Moves the held weapon between its stances by blending its local position, rotation and scope
 * length. Hold remembers the weapon and the stance asked for last, and starts a tween only when
 * the stance changes. Each tween runs from the pose the weapon has at that moment to the one
 * PoseFor gives.
 */
#include "player/rig/weapon_pose.h"

#include "combat/weapons/weapon.h"

namespace Drevolt {
namespace {

constexpr float kMoveTime = 0.25f; ///< s

struct Pose {
    Vec3 position;
    Quat rotation;
    float scopeLength = 1;
};

Pose PoseFor(const Weapon& weapon, WeaponPose::Stance stance) {
    switch (stance) {
    case WeaponPose::Stance::Aimed:
        // Only this stance shortens the scope; the others leave the length at 1.
        return {weapon.WithPartsScope ? weapon.aimposition : weapon.aimpositionWithoutParts, weapon.RestRotation(),
                Weapon::kFlattenedScope};
    case WeaponPose::Stance::Running:
        return {weapon.runposition, FromEuler(weapon.runXrotation, weapon.runYrotation, 0)};
    case WeaponPose::Stance::Hip: break;
    }
    return {weapon.normalposition, weapon.RestRotation()};
}

Object* FlattenedScopeOf(const Weapon& weapon) {
    return weapon.needFlattenScope ? weapon.needFlattenScopeTransform.Get() : nullptr;
}

Pose PresentPose(const Weapon& weapon) {
    const Object* scope = FlattenedScopeOf(weapon);
    // Read from the scene, not from the old stance, so a move that is cut short goes on without a
    // jump.
    return {weapon.Self().LocalPosition(), weapon.Self().LocalRotation(), scope ? scope->LocalScale().z : 1};
}

void Blend(Weapon& weapon, const Pose& from, const Pose& to, float t) {
    weapon.Self().SetLocalPose(Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t));
    // Only the length along z changes; width and height stay as they are.
    if (Object* scope = FlattenedScopeOf(weapon))
        scope->SetLocalScale({Vec2(scope->LocalScale()), Lerp(from.scopeLength, to.scopeLength, t)});
}

} // namespace

void WeaponPose::Hold(Weapon* weapon, Stance stance) {
    if (weapon != weapon_) {
        // Before the switch, or the running move would keep shifting the weapon being put away.
        move_.Kill();
        // At t = 1 only the target counts, so the empty starting pose has no effect.
        if (weapon_) // it is drawn from the hip next time
            Blend(*weapon_, {}, PoseFor(*weapon_, Stance::Hip), 1);
        weapon_ = weapon;
        stance_ = Stance::Hip;
    }
    // Without a weapon the stance is left untouched. Asking again for the same stance does not
    // restart the move, so this may be called every frame.
    if (!weapon || std::exchange(stance_, stance) == stance)
        return;
    move_.Kill();
    move_ =
        Tween::Run(weapon, kMoveTime, [weapon, from = PresentPose(*weapon), to = PoseFor(*weapon, stance)](float t) {
            Blend(*weapon, from, to, t);
        });
}

} // namespace Drevolt
