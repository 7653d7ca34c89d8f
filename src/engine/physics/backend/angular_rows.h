// Constraints on the relative spin of two bodies, hard or springy, and the solver that can make them springy.
#pragma once

#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/physics/backend/bullet_math.h"

namespace Drevolt {

/// Its rows are written afresh before every step.
class AngularRows final : public btTypedConstraint {
public:
    struct Row {
        Vec3 axis;
        float speed = 0; ///< rad/s wanted of the first body about `axis`, relative to the second
        float leastImpulse = -SIMD_INFINITY;
        float mostImpulse = SIMD_INFINITY;
        float softness = 0; ///< rad/s given up for each N m s; 0 is hard
    };

    static constexpr btTypedConstraintType kType = MAX_CONSTRAINT_TYPE;
    AngularRows(btRigidBody& first, btRigidBody& second) : btTypedConstraint(kType, first, second) {}

    std::vector<Row> rows;

private:
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
};

/// Bullet's own softness (`cfm`) is left out of a row's effective mass, and explodes when it is large.
class SoftRowSolver final : public btSequentialImpulseConstraintSolver {
    void convertJoints(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) override;
};

} // namespace Drevolt
