/*
 * Builds the overlays for scopes, the lock-on sight and goggles out of boxes, lines and painted
 * markers. Each view is a canvas under its weapon, and the weapon gets references to the parts it
 * has to control. The two sights start hidden, while the goggles' mask starts clear. Opaque
 * housings are added after the lines so that they cover loose ends.
 */
#include "content/weapons/scope_views.h"

#include "content/ui/kit.h"
#include "engine/scene/resources.h"

namespace Drevolt::Arsenal {
namespace {

using namespace Ui;

constexpr int kScopeOrder = Theme::kCrosshairOrder - 10;
constexpr float kEyepiece = 1000;     ///< across, in screen units
constexpr float kBeyondScreen = 4000; ///< the same
constexpr Color kHousing = Color::Hex(0x050608);
constexpr Color kDisplay = Color::Hex(0x7dff8a);

Object& AddView(Weapon& weapon, std::string name) {
    Object& view = weapon.Self().AddChild(std::move(name));
    MakeCanvas(view, kScopeOrder);
    return view;
}

/// A band between two centred outlines.
void AddFrame(Object& view, std::string name, Vec2 inside, float width, float insideRadius, Color color) {
    // The box is the outer outline, and its ring is exactly as wide as the band, which leaves
    // `inside` open. An opening of 1000 with a width of 2000 gives a box 5000 across.
    AddBox(view, std::move(name), Centered(inside + 2 * width), color, insideRadius + width).ringWidth = width;
}

void AddLine(Object& view, Vec2 middle, Vec2 size, Color color) {
    AddBox(view, "Line", Around(kMiddle, middle, size), color);
}

/// A white picture of whatever `covers` says, over -1..1.
Sprite Marker(const char* name, bool (*covers)(Vec2 fromMiddle)) {
    // Cached by name alone, so each shape needs its own name. `covers` gets absolute coordinates:
    // it describes one quarter, and the other three mirror it.
    return Resources::Cached<Texture>(name, [&] {
        return Texture::Painted({128, 128}, [&](Vec2 p) { return kWhite.WithAlpha(covers(glm::abs(p)) ? 1 : 0); });
    });
}

Image& AddMarker(Object& view, std::string name, float size, Sprite picture, Color color) {
    Image& marker = AddPicture(view, std::move(name), Centered(Vec2(size)), std::move(picture));
    marker.color = color;
    return marker;
}

} // namespace

void AddScopeView(ScopedWeapon& rifle) {
    Object& view = AddView(rifle, "Scope");
    // All three bands end at 1004, just under the housing: 1000 - 28 + 2 * 16 for the first. They
    // begin at radii of 486, 464 and 430, so the edge darkens in steps toward the rim.
    for (const float shade : {14.0f, 36.0f, 70.0f})
        AddFrame(view, "Shade", Vec2(kEyepiece - 2 * shade), shade + 2, kEyepiece, kHousing.WithAlpha(0.22f));
    AddLine(view, {}, {kEyepiece, 2}, kHousing);
    AddLine(view, {}, {2, kEyepiece}, kHousing);
    // Thick posts on three sides; the fourth has only the thin line. Each post runs from 255 to
    // 505 units off the middle, so its end lies under the housing. The marks stand at 50, 100, 150
    // and 200.
    for (const Vec2 way : {Vec2{1, 0}, {-1, 0}, {0, -1}}) {
        const Vec2 along = glm::abs(way), across = 1.0f - along;
        AddLine(view, way * 380.0f, along * 250.0f + across * 9.0f, kHousing);
        for (int mark = 1; mark <= 4; ++mark)
            AddLine(view, way * 50.0f * float(mark), along * 2.0f + across * 16.0f, kHousing);
    }
    AddBox(view, "Dot", Centered(Vec2(7)), Theme::kDanger, Image::kRound);
    AddFrame(view, "Housing", Vec2(kEyepiece), kBeyondScreen / 2, kEyepiece, kHousing);
    view.SetActive(false);
    rifle.scope = view;
}

void AddLockOnView(Javelin& launcher) {
    constexpr Vec2 kWindow{1300, 900};
    Object& view = AddView(launcher, "Scope");
    AddBox(view, "Tint", Fill(), kDisplay.WithAlpha(0.1f));
    // The lines start 240 units from the middle both ways, which leaves room for the markers: 420
    // - 180 across and 340 - 100 up and down.
    for (const float side : {-1.0f, 1.0f}) {
        AddLine(view, {side * 420, 0}, {360, 3}, kDisplay);
        AddLine(view, {0, side * 340}, {3, 200}, kDisplay);
    }
    const Sprite cross = Marker("cross marker", [](Vec2 p) { return std::min(p.x, p.y) < 0.04f && Length(p) > 0.25f; });
    // Paints the corners only: (0.95, 0.6) is covered, (0.95, 0.3) is not. The locked marker below
    // closes the square and adds a diamond, on which (0.4, 0.35) lies.
    launcher.lockingTexture =
        Marker("locking marker", [](Vec2 p) { return std::max(p.x, p.y) > 0.92f && std::min(p.x, p.y) > 0.55f; });
    launcher.lockedTexture = Marker(
        "locked marker", [](Vec2 p) { return std::max(p.x, p.y) > 0.88f || std::abs(p.x + p.y - 0.75f) < 0.07f; });
    launcher.crosshair = AddMarker(view, "Crosshair", 90, cross, kDisplay);
    launcher.targetImage = AddMarker(view, "Target", 70, cross, Theme::kAccent);
    launcher.lockImage = AddMarker(view, "Lock", 170, launcher.lockingTexture, Theme::kDanger);
    // The bezel reaches 1304 by 904, two units under the housing on each side, so no gap shows
    // between them.
    AddFrame(view, "Bezel", kWindow - 8.0f, 6, 86, kDisplay.WithAlpha(0.6f));
    AddFrame(view, "Housing", kWindow, kBeyondScreen / 2, 90, kHousing);
    view.SetActive(false);
    launcher.scope = view;
}

void AddGogglesView(NVDevice& goggles) {
    goggles.GreenMask = AddBox(AddView(goggles, "Goggles"), "Mask", Fill(), kClear);
}

} // namespace Drevolt::Arsenal
