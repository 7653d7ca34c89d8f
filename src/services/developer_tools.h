// Two aids for the developers. They take no part in play: ./run --tool NAME starts each in a scene of its own.
#pragma once

#include "combat/weapons/weapon.h"
#include "engine/ui/label.h"

namespace Drevolt {

/// Saves the tuning of weapons to files and restores it; and logs where this device seems to be.
class BackupRestoreAssistant : public Component {
public:
    struct IpInfo {
        std::string status, country, countryCode, region, regionName, city, zip;
        double lat = 0, lon = 0;
        std::string timezone, isp, org;
        std::string query; ///< the public address
        std::string as;
    };

    std::string SerializationDataPath = DefaultFolder(); ///< ends in a slash
    Refs<Weapon> Data;

    void SaveData2DataPath() const;
    /// Models, effects and the projectile are not in a file, so each weapon keeps its own.
    void LoadData2DataPath();
    void GetIP() { StartRoutine(GetIpInfo()); }
    static void ShowInfo(const IpInfo& info);

private:
    static std::string DefaultFolder();
    static Routine GetIpInfo();
    std::string FileOf(const Weapon& weapon) const;
};

/// Shows what it costs to turn the game's vectors into the physics library's and back.
class MathTest : public Component {
public:
    double newMath = 0; ///< ms for a million conversions
    double oldMath = 0; ///< ms for nothing at all: the stopwatch's own share
    Ref<Label> newLabel, oldLabel;

private:
    void OnCreate() override;
    void OnFrame() override;
};

} // namespace Drevolt
