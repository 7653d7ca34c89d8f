// A bot of the other side. It fights alone, takes no cover and boards nothing; one that has a rotor flies it.
#pragma once

#include "ai/bot_brains.h"

namespace Drevolt {

class HelicopterRotation;

class AIBrains_ZuzuzoRoz : public BotBrains {
public:
    static inline LevelSetting Level0, Level1;
    static void SetupParameters();
    static LevelSetting PARAMETERS() { return PlaysHard() ? Level1 : Level0; }
    LevelSetting Skill() const override { return PARAMETERS(); }

    Ref<Object> viewRayOrigin;
    bool inNonAirVehicle = false;
    Ref<HelicopterRotation> helicopterRotation;

    Vec3 Across() override { return Swayed(Skill().MinSloshAim * (1 + endurance)); }
    Vec4 HelicopterMove() override;
    Object* RightHandTra() override { return viewRayOrigin; }
    WeaponCatalogues::MultiPack GetPreSet() override;
    void GetOn(Chair* seat) override;

private:
    void StartVehicleLoops() override { StartRoutine(CarriersLoop()); }
    bool needOwnNav() const override { return !unit->IsGetOn() || unit->isPilot(); }
    void GeneratingTeams() override { moveTimeoutProcess.Start(); }
    Vec3 EyePosition() const override { return viewRayOrigin->Position(); }
    float SpottingFactor(const Unit& seatedTarget) const override;
    bool IsWorthAttacking(const Unit& enemy) const override;

    Routine CarriersLoop();
};

} // namespace Drevolt
