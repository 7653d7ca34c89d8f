/*
 * Keeps the player's options in a live record backed by the preferences. LoadSetting builds a
 * record from the defaults and whatever is stored, and GetSetting hands out the one shared copy.
 * Saving goes from the attached controls to the preferences and then back through Load, which
 * replaces the live record and sets the controls. The manager survives scene changes, and a newer
 * one takes the place of the older.
 */
#include "player/global_settings_manager.h"

#include "engine/platform/preferences.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

using Setting = GlobalSettingsManager::Setting;

constexpr float kLeastSensitivity = 0.05f;

// Holding the record in a service lets GetSetting work when no manager exists.
struct LiveSetting : Service {
    Setting setting = Setting::LoadSetting();
};

// Each overload passes the value already in place as the fallback, so an option that was never
// stored keeps its default.
void Read(const char* key, float& value) { value = Preferences::GetFloat(key, value); }
void Read(const char* key, int& value) { value = Preferences::GetInt(key, value); }
// Flags are stored as integers, and any number other than 1 reads as false.
void Read(const char* key, bool& value) { value = Preferences::GetInt(key, value) == 1; }

} // namespace

// The keys are what players' stored options are found by; renaming one makes that option fall back
// to its default.
Setting Setting::LoadSetting() {
    Setting loaded;
    Read("mouse sensitivity", loaded.TouchSensitivity);
    Read("sniper multiplier", loaded.AimStateSensitivity);
    Read("mouse invert", loaded.TouchInvert);
    Read("helicopter type 2", loaded.helInpuType);
    Read("helicopter sensitivity 2", loaded.pilotStateSensitivity);
    Read("helicopter invert pitch 2", loaded.pilotInvertX);
    Read("helicopter invert yaw", loaded.pilotInvertY);
    Read("helicopter invert roll", loaded.pilotInvertZ);
    Read("helicopter invert throttle", loaded.pilotInvertW);
    Read("hitmarkers2", loaded.FireAim);
    Read("auto reload", loaded.autoReload);
    Read("auto fire", loaded.autoFire);
    Read("toggleBGM", loaded.toggleBGM);
    Read("toggleSE", loaded.toggleSE);
    Read("difficulty", loaded.AILevel);
    Read("toggleShadow", loaded.toggleShadow);
    Read("toggle aim", loaded.toggleAim);
    Read("toggle crouch", loaded.toggleCrouch);
    Read("field of view", loaded.fieldOfView);
    // Applied on loading as well as on saving, so a stored 0 becomes 0.05 and aiming can never be
    // frozen.
    for (float* sensitivity : {&loaded.TouchSensitivity, &loaded.AimStateSensitivity})
        *sensitivity = std::max(kLeastSensitivity, *sensitivity);
    return loaded;
}

// Writes only the options whose controls are attached and leaves the others as stored. The live
// record is untouched until the manager's Load runs.
void Setting::Save() {
    if (instance->mouseSensitivity)
        Preferences::SetFloat("mouse sensitivity", std::max(instance->mouseSensitivity->Value(), kLeastSensitivity));
    if (instance->autoReload)
        Preferences::SetInt("auto reload", instance->autoReload->IsOn());
    if (instance->autoFire)
        Preferences::SetInt("auto fire", instance->autoFire->IsOn());
    Preferences::Flush();
}

Setting& GlobalSettingsManager::GetSetting() { return GetService<LiveSetting>().setting; }

void GlobalSettingsManager::OnCreate() {
    // The older manager is destroyed before `instance` moves on, so later calls reach the new one
    // and its controls.
    if (instance)
        instance->Self().Destroy();
    instance = this;
    Self().KeepAcrossScenes();
    Load();
}

void GlobalSettingsManager::Load() {
    const Setting loaded = GetSetting() = Setting::LoadSetting();
    if (mouseSensitivity)
        mouseSensitivity->SetValue(loaded.TouchSensitivity);
    if (autoReload)
        autoReload->SetOn(loaded.autoReload);
}

void GlobalSettingsManager::Save() {
    Setting::Save();
    // Reloading is what makes the saved values take effect in the live record.
    Load();
}

void GlobalSettingsManager::SaveSetting() {
    if (instance)
        instance->Save();
}

} // namespace Drevolt
