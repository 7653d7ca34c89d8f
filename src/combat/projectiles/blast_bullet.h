// Projectiles that explode where they strike.
#pragma once

#include "combat/projectiles/bullet.h"

namespace Drevolt {

class BlastBullet : public bullet {
public:
    /// An explosion, as `UnitManager::Burst` works it out.
    struct BlastParameter {
        float Attack = 300;     ///< health damage at the centre
        float BlastPower = 300; ///< balance damage at the centre
        float pushPower = 500;  ///< N s at the centre
        float PowerRan = 6;     ///< m within which it wounds
        Curve PowerCurve{{0, 1}, {1, 0}};
        float BlastRan = 9; ///< m within which it unbalances and pushes
        Curve BlastCurve{{0, 1}, {1, 0}};
    };

    BlastParameter blastParameter;
};

} // namespace Drevolt
