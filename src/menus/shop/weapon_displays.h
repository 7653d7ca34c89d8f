// Weapons on show in the menu: in the hands of its figure, and on the shop's turntable.
#pragma once

#include "combat/weapons/weapon.h"
#include "engine/animation/animator.h"

namespace Drevolt {

/// Has the figure hold the first set's primary weapon.
class MenuWeaponShow : public Component {
public:
    /// The values of the animator's "Pose".
    enum class Pose {
        步枪握姿 = 1, ///< rifle grip
        手枪握姿 = 2, ///< pistol grip
        自然放下 = 0, ///< arms lowered
        空手 = 3,     ///< empty hands
    };
    struct GunAndPose {
        Ref<Object> Gun; ///< named like its weapon
        Pose GunPose = Pose::步枪握姿;
    };

    Ref<Animator> GetAnimator;
    std::string WeaponName;
    std::vector<GunAndPose> gunAndPoses;

    void ShowWeapon(std::string name);
    void UpdateParts();

private:
    void OnStart() override;
};

/// Gives a model that is named like its weapon the optic and the muzzle device that the player has fitted.
class MenuShowParts : public Component {
public:
    /// Only its attachments and its iron sights are used; each may be missing.
    Weapon::Configuration models;

    void ShowParts() const;

private:
    void OnStart() override { ShowParts(); }
};

/// Turns slowly, or with the finger on the shop's pad.
class WeaponRotate : public Component {
    void OnFrame() override;
};

/// Brings out those pieces of a model that are meant for the shop alone.
class OpenWeaponComponent : public Component {
public:
    Refs<Object> Components;

private:
    void OnStart() override;
};

} // namespace Drevolt
