// What the HUD shows, and the minimap.
#include "content/player/screens.h"
#include "core/world/props.h"
#include "player/hud/minimap.h"
#include "player/hud/operating_interface.h"

namespace Drevolt {
namespace {

using namespace Ui;

constexpr float kEdge = 32; ///< from the screen's edge

// Each sound gets a child object with a source of its own, so healing and resupplying don't have
// to share one.
AudioList& AddPickupSound(Object& parent, const std::string& sound) {
    Object& object = parent.AddChild(sound);
    auto& sounds = object.Add<AudioList>();
    sounds.list = Sounds::Variants(sound);
    sounds.audioSource = object.Add<AudioSource>();
    return sounds;
}

Image& AddReadout(Parent hud, std::string name, Vec2 corner) {
    // The offset is measured inwards from the corner, so one pair of numbers serves both the
    // bottom left and the bottom right.
    return AddBox(hud, std::move(name), At(corner, {kEdge, 22}, {410, 72}), kReadoutPlate, Theme::kControlRadius);
}

void AddHealth(OperatingInterface& hud) {
    Image& plate = AddReadout(hud, "Health", kBottomLeft);
    hud.health = AddLabel(plate, "Amount", LeftBand(112, 16), "+100", kHeading);
    // The label takes 112 units from 16 on and ends at 128, where the bar begins. A wider amount
    // needs both numbers changed.
    hud.hp = AddBar(plate, "Bar", Fill(128, 26, 22, 26), Theme::kGood);
    hud.PlayerAudioGroup1 = AddPickupSound(hud.Self(), "heal");
    hud.PlayerAudioGroup2 = AddPickupSound(hud.Self(), "resupply");

    hud.carHp = AddBar(hud, "VehicleHealth", At(kBottomLeft, {kEdge + 60, 108}, {328, 18}), Theme::kAccent);
    // AddBar returns the moving part, and its parent is the background. The icon hangs on the
    // background as well, so switching that one object hides the whole vehicle readout.
    hud.carHpBg = hud.carHp->Self().Parent()->Get<Image>();
    AddIcon(*hud.carHpBg, "Icon", At(kMiddleLeft, {-46, 0}, Vec2{34}), "wrench").shadowSize = 3;
    hud.carHpBg->Self().SetActive(false);
}

void AddAmmunition(OperatingInterface& hud) {
    Image& plate = AddReadout(hud, "HeldWeapon", kBottomRight);
    hud.WeaponName = AddLabel(plate, "WeaponName", LeftBand(170, 22), {}, kBody.Sized(30));
    hud.WeaponAmmo = AddLabel(plate, "WeaponAmmo", RightBand(190, 22), {}, kTitle.Sized(52).Aligned(kMiddleRight));
}

void AddCaptureRing(OperatingInterface& hud) {
    hud.ProcessImg = AddRing(hud, "CaptureRing", At(kTopMiddle, {0, 170}, Vec2{112}));
    // The flag goes on the ring's parent and not on the arc that ProcessImg refers to.
    AddIcon(*hud.ProcessImg->Self().Parent(), "Flag", Centered(Vec2{48}), "flag").shadowSize = 3;
    hud.CloseProcessUI();
}

RectTransform& AddMinimapCorner(Parent parent) {
    constexpr float kShownSize = 300, kFrame = 5;
    Image& frame = AddBox(parent, "MinimapFrame", At(kTopRight, {kEdge, kEdge - 4}, Vec2{kShownSize + 2 * kFrame}),
                          Theme::kPanel.WithAlpha(0.7f), 8);
    frame.shadowSize = 10;
    Object& holder = AddGroup(frame, "UpperRight", Centered(Vec2{kMinimapSize}));
    // The holder keeps the full kMinimapSize and is only scaled down to 300. What is placed on the
    // map can thus use the same units here as in the loadout panel, whose map has that size
    // unscaled.
    holder.SetLocalScale(Vec3{kShownSize / kMinimapSize});
    return RectOf(holder);
}

/// A template's root is made without a rect.
RectTransform& AddRect(Object& root, float size) {
    auto& rect = root.Add<RectTransform>();
    rect.size = Vec2{size};
    return rect;
}

void BuildSpawnButton(Object& root) {
    AddRect(root, 70);
    // The negative inset makes the highlight larger than the button: 70 + 2 * 13 = 96 across. The
    // disc further down is 70 - 2 * 4 = 62, so 4 units of the white rim show around it.
    Image& highlight = AddBox(root, "Highlight", Fill(-13), Theme::kAccent, Image::kRound);
    highlight.shadowSize = 12;
    highlight.Self().SetActive(false);
    AddBox(root, "Rim", Fill(), kWhite, Image::kRound).shadowSize = 6;
    auto& button = root.Add<Button>();
    button.target = AddBox(root, "Disc", Fill(4), kWhite.Shaded(0.86f), Image::kRound);
    // A button that is disabled keeps its full opacity, so it still reads as a mark on the map.
    button.disabledOpacity = 1;
    AddLabel(root, "Key", Fill(), {}, kHudText.Sized(44));
}

void BuildViewCone(Object& root) {
    AddRect(root, 300);
    auto& cone = root.Add<Image>();
    cone.sprite = Sprite::Icon("view_cone");
    cone.color = Color::Hex(0xFFE58A);
    AddBox(root, "Ring", Centered(Vec2{62}), Theme::kAccent, Image::kRound).ringWidth = 6;
}

void BuildBlip(Object& root) {
    AddRect(root, 40);
    root.Add<Image>().sprite = Sprite::Icon("blip");
    root.Add<RadarIcon>().ViewConeAsset = Template("ViewCone", BuildViewCone);
}

} // namespace

// The OperatingInterface comes first, because the helpers both hang their widgets on it and fill
// in its fields. The returned corner is meant for AddMinimap.
RectTransform& AddHud(Object& parent) {
    Canvas& canvas = MakeCanvas(parent.AddChild("Hud"), Theme::kHudOrder);
    auto& hud = canvas.Self().Add<OperatingInterface>();
    hud.touchPad = AddLookPad(hud, "TouchPad");
    hud.Hitmarker2 = AddBox(hud, "AimMark", Centered(Vec2{4}), kWhite.WithAlpha(0.6f), Image::kRound);
    hud.KillReport = AddLabel(hud, "KillReport", At(kTopLeft, {kEdge + 4, 160}, {660, 52}), {},
                              kHudText.Sized(38).Aligned(kMiddleLeft));
    // The alpha is forced to 1, so the outline is solid whatever alpha kWell has.
    hud.KillReport->outlineColor = Theme::kWell.WithAlpha(1);
    AddHealth(hud);
    AddAmmunition(hud);
    AddCaptureRing(hud);
    RectTransform& minimapCorner = AddMinimapCorner(hud);
    // Centred at 76 with a size of 88, the button covers 32 to 120, which keeps kEdge free. The
    // kill report starts at 160, below it.
    AddBattlePauseButton(hud, Around(kTopLeft, {76, 76}, Vec2{88}));
    AddTouchControls(hud);
    AddRanking(hud);
    return minimapCorner;
}

// Needs the rects that AddHud and AddLoadoutPanel return, so it has to run after both. The map
// image starts in the HUD's corner and fills its parent, so it has no size of its own to adjust.
void AddMinimap(Object& parent, RectTransform& inHud, RectTransform& inLoadoutPanel) {
    auto& minimap = parent.Add<MinimapManager>();
    minimap.upperRight = inHud;
    minimap.PreSetPanel = inLoadoutPanel;
    minimap.UIImage = AddBox(inHud, "Minimap", Fill(), Color::Hex(0xA4AEBE)); // dimmed, so that blips show on snow
    // Cuts off blips that reach past the map's edge.
    minimap.UIImage->Self().Add<ClipRect>();
    minimap.buttonAsset = Template("Spawn", BuildSpawnButton);
    minimap.iconAsset = Template("Blip", BuildBlip);
}

} // namespace Drevolt
