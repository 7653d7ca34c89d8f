// What moves in the menu's backdrop, and small helpers for its lists and switches.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/tween.h"
#include "engine/ui/controls.h"

namespace Drevolt {

/// Glides the camera between viewpoints, and sends a figure across the backdrop again and again.
class MenuRun : public Component {
public:
    float Time = 10; ///< s for one crossing
    Ref<Object> ManTra, StartTra, EndTra;
    Ref<Object> WeaponShowTra, RoleShowTra, RoleHalfShowTra, MenuShowTra;
    Ref<Camera> GetCamera;
    Tween GetTween; ///< the figure's

    void WeaponShow() { GlideTo(*WeaponShowTra); }
    void RoleShow() { GlideTo(*RoleShowTra); }
    void RoleHalfShow() { GlideTo(*RoleHalfShowTra); }
    void MenuShow();

private:
    void OnStart() override { Cross(); }
    void OnDisable() override { GetTween.Kill(); }
    void Cross();
    void GlideTo(const Object& viewpoint);
};

/// Shuttles its object along the world's z axis.
class MoveMe : public Component {
public:
    bool forwarding = false;
    float delta = 0.5f; ///< m a frame

private:
    void OnFrame() override;
};

/// Tumbles its object about the middle of what it shows.
class RotateMe : public Component {
public:
    Vec3 center_to_ratate;

private:
    void OnStart() override;
    void OnFrame() override;
};

/// Makes a list as high as its active rows, which are all as high as the first.
class AutoContentSize : public Component {
    void OnEnable() override;
};

/// Shows one of two objects, as the toggle on its own object stands.
class ToggleMod : public Component {
public:
    Ref<Toggle> GetToggle;
    Ref<Object> On, Off;

private:
    void OnStart() override;
};

/// Shows another object for as long as it is shown itself.
class EnableMod : public Component {
public:
    Ref<Object> obj;

private:
    void OnEnable() override { obj->SetActive(true); }
    void OnDisable() override;
};

/// Notes for whoever edits a scene; it does nothing while the game runs.
class RenameHelper : public Component {
public:
    Refs<Object> arr1, arr2, arr3;
    std::string name;
};

} // namespace Drevolt
