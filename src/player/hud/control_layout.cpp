/*
 * Saves, restores and resets the positions of the on-screen controls. Each control can have two
 * stored positions: the factory one, written once by Init, and the player's own, which takes
 * precedence. Init has to run before the player's layout is applied, or the moved positions would
 * be recorded as the factory ones. Text read back is parsed strictly and checked against the
 * screen before a control moves.
 */
#include "player/hud/control_layout.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "engine/platform/preferences.h"
#include "engine/scene/screen.h"
#include "services/ad_coordinator.h"

namespace Drevolt {
namespace {

std::string UserKey(const std::string& name) { return name + "UserSetting"; }
std::string FactoryKey(const std::string& name) { return name + "FactorySetting"; }

// Accepts exactly two numbers with a comma between them: "120.5,300" parses, while "120.5", "120,
// 300" and "1,2x" do not. The number parser ignores the locale, so a decimal comma cannot be
// confused with the separator.
std::optional<Vec2> ParsePosition(const std::string& text) {
    const char* const end = text.data() + text.size();
    Vec2 position;
    const auto x = std::from_chars(text.data(), end, position.x);
    // The end is tested before the character is read, since the number may be the last thing in
    // the text.
    if (x.ec != std::errc() || x.ptr == end || *x.ptr != ',')
        return std::nullopt;
    const auto y = std::from_chars(x.ptr + 1, end, position.y);
    if (y.ec != std::errc() || y.ptr != end)
        return std::nullopt;
    return position;
}

void PlaceFrom(RectTransform& control, const std::string& key) {
    const std::optional<Vec2> position = ParsePosition(Preferences::GetString(key));
    // A position stored on a larger screen may lie outside this one; skipping it keeps the control
    // within reach.
    if (position && Rect{{}, Screen::Size()}.Contains(*position))
        control.SetScreenPosition(*position);
}

void Store(const RectTransform& control, const std::string& key) {
    const Vec2 position = control.ScreenPosition();
    Preferences::SetString(key, fmt::format("{},{}", position.x, position.y));
}

void OfferInterstitial() {
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->showControlInterstitialAdsA();
}

} // namespace

void PlaceAsStored(RectTransform& control, const std::string& name) {
    // The player's key wins merely by existing. If its text is unusable, the factory position is
    // not tried instead.
    PlaceFrom(control, Preferences::Has(UserKey(name)) ? UserKey(name) : FactoryKey(name));
}

// The names are part of the storage keys, so changing one loses the positions stored under it. All
// eight references must be attached, as each is dereferenced here.
std::vector<ButtonLayOutPanel::Movable> ButtonLayOutPanel::Controls() const {
    return {{"Fire1", *Fire1},   {"Reload", *Reload}, {"Fire2", *Fire2},   {"Jump", *Jump},
            {"Crouch", *Crouch}, {"Use", *Use},       {"Fire11", *Fire11}, {"Joystick", *Joystick}};
}

void ButtonLayOutPanel::Init() {
    for (const Movable& control : Controls())
        if (!Preferences::Has(FactoryKey(control.name)))
            Store(control.rect, FactoryKey(control.name));
}

void ButtonLayOutPanel::OnEnable() { OfferInterstitial(); }
void ButtonLayOutPanel::BackBtnMenu() { OfferInterstitial(); }

void ButtonLayOutPanel::OnStart() {
    // The offsets must be noted before LoadUserSetting moves anything. They are kept in the order
    // of Controls, which SetFactorySetting relies on to match them up.
    for (const Movable& control : Controls())
        authoredOffsets_.push_back(control.rect.offset);
    LoadUserSetting();
}

void ButtonLayOutPanel::LoadUserSetting() {
    for (const Movable& control : Controls())
        PlaceAsStored(control.rect, control.name);
}

void ButtonLayOutPanel::SaveUserSetting() {
    for (const Movable& control : Controls())
        Store(control.rect, UserKey(control.name));
}

void ButtonLayOutPanel::SetFactorySetting() {
    const std::vector<Movable> controls = Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The list is empty until OnStart has run, hence the bounds check.
        if (i < authoredOffsets_.size()) // for a factory position that no longer fits the screen
            controls[i].rect.offset = authoredOffsets_[i];
        PlaceFrom(controls[i].rect, FactoryKey(controls[i].name));
    }
    // The result is stored as the player's own layout, replacing the earlier one; otherwise the
    // old positions would return on the next load.
    SaveUserSetting();
}

} // namespace Drevolt
