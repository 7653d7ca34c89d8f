// The minimap: a picture taken once from above, a button for each spawn point, and a blip for each soldier. It sits in
// the HUD's corner, and moves into the loadout panel while that is open.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"

namespace Drevolt {

class GeneratePoint;
class Unit;

/// Beside a map's top-down camera.
class MinimapSystem : public Component {
public:
    static inline Ref<MinimapSystem> instance;

    Ref<Camera> GetCamera;

    std::shared_ptr<Texture> GetMinimap() const { return minimapRenderTexture; }
    /// Where a point of the world lies in the picture, 0..1 from the bottom left.
    Vec2 PlaceOf(Vec3 point) const { return GetCamera->WorldToViewport(point); }

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(TakePicture()); }
    Routine TakePicture();

    std::shared_ptr<Texture> minimapRenderTexture;
};

class MinimapManager : public Component {
public:
    static inline Ref<MinimapManager> instance;

    Ref<RectTransform> PreSetPanel, upperRight; ///< its two places
    Ref<Image> UIImage;
    Template buttonAsset; ///< its first child is the highlight; "Key" shows the point's letter
    Template iconAsset;
    Ref<GeneratePoint> GeneratePoint_; ///< the player's pick

    /// Where the player spawns next; null while he is still choosing.
    static GeneratePoint* ChooseGeneratePoint();
    static void ShowNewIcon(Unit& unit);
    static void MoveToPreSetPanel();
    static void MoveToUpperRight();
    static void UpdateGeneratePointBtns();
    void OnGeneratePointBtnClick(GeneratePoint* spawnPoint);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void AddButton(GeneratePoint& point);

    std::vector<std::pair<Ref<GeneratePoint>, Ref<Button>>> GeneratePointButton;
};

/// One soldier's blip.
class RadarIcon : public Component {
public:
    Template ViewConeAsset;

    void SetActionUnit(Unit& unit, bool useViewCone);

private:
    void OnCreate() override;
    void OnLateFrame() override;
    bool IsOnRadar() const;

    Ref<Unit> actionUnit;
    Ref<Image> rawImage, viewCone;
    Sprite walkingUnit;
};

} // namespace Drevolt
