// The player's options, for the whole run.
#pragma once

#include "engine/ui/controls.h"

namespace Drevolt {

class GlobalSettingsManager : public Component {
public:
    /// The defaults are those of a new install.
    struct Setting {
        float TouchSensitivity = 0.25f;
        float AimStateSensitivity = 0.3f; ///< factor while looking through a scope
        float pilotStateSensitivity = 0.5f;
        float fieldOfView = 90;
        bool TouchInvert = false;
        bool FireAim = true;
        bool pilotInvertX = false; ///< pitch
        bool pilotInvertY = false; ///< yaw
        bool pilotInvertZ = false; ///< roll
        bool pilotInvertW = true;  ///< throttle
        bool autoReload = true;
        bool autoFire = false;
        bool toggleAim = false;
        bool toggleCrouch = false;
        bool toggleBGM = true;
        bool toggleSE = true;
        bool toggleShadow = false;
        int helInpuType = 1; ///< which controls fly a helicopter
        int AILevel = 1;     ///< 0 is the easier

        static Setting LoadSetting();
        /// Stores what the manager's attached controls show.
        static void Save();
    };

    static inline Ref<GlobalSettingsManager> instance;

    // The controls that options are saved from; whichever screen shows them attaches its own.
    Ref<Slider> mouseSensitivity;
    Ref<Toggle> autoReload, autoFire, shadowToggle;

    /// The live record, loaded on first use.
    static Setting& GetSetting();
    void Load();
    void Save();
    static void SaveSetting();

private:
    void OnCreate() override;
};

} // namespace Drevolt
