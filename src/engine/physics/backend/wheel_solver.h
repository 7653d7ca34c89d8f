// Springs, motors, brakes and tyres. Bullet's own vehicle cannot steer by skidding, so wheels are solved here, a
// vehicle at a time, just before each step.
#pragma once

#include <span>
#include <vector>

#include "engine/physics/backend/body_proxy.h"
#include "engine/physics/wheel.h"

namespace Drevolt {

class WheelSolver {
public:
    void Add(VehicleWheel& wheel) { wheels_.push_back(&wheel); }
    void Remove(VehicleWheel& wheel);
    void BeforeStep(Simulation& simulation);

private:
    struct Tyre;

    void Solve(Simulation& simulation, BodyProxy& hull, std::span<VehicleWheel* const> wheels);
    static std::optional<Tyre> Touch(Simulation& simulation, BodyProxy& hull, VehicleWheel& wheel, float sprungMass);

    std::vector<VehicleWheel*> wheels_;
};

} // namespace Drevolt
