/*
 * Hands Bullet the rows of a purely angular constraint, first their count and then their contents,
 * and rescales the solver rows that the base class has built from them wherever a row is soft.
 */
#include "engine/physics/backend/angular_rows.h"

namespace Drevolt {

void AngularRows::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = int(rows.size());
    info->nub = 0;
}

void AngularRows::getInfo2(btConstraintInfo2* info) {
    int at = 0;
    for (const Row& row : rows) {
        for (int i = 0; i < 3; ++i) {
            info->m_J1angularAxis[at + i] = row.axis[i];
            info->m_J2angularAxis[at + i] = -row.axis[i];
        }
        info->m_constraintError[at] = row.speed;
        info->m_lowerLimit[at] = row.leastImpulse;
        info->m_upperLimit[at] = row.mostImpulse;
        at += info->rowskip;
    }
}

void SoftRowSolver::convertJoints(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, count, info);
    int at = 0;
    for (int i = 0; i < count; ++i) {
        const bool ours = constraints[i]->getConstraintType() == AngularRows::kType;
        for (int row = 0; ours && row < m_tmpConstraintSizesPool[i].m_numConstraintRows; ++row) {
            btSolverConstraint& solved = m_tmpSolverNonContactConstraintPool[at + row];
            const float softness = static_cast<AngularRows*>(constraints[i])->rows[row].softness;
            // A softness of 0 gives a firmness of 1 and changes nothing. Where softness times
            // effective mass is 1, mass and target are halved and each iteration gives back half
            // the impulse gathered so far.
            const float firmness = 1 / (1 + softness * solved.m_jacDiagABInv);
            solved.m_jacDiagABInv *= firmness;
            solved.m_rhs *= firmness;
            solved.m_cfm = 1 - firmness;
        }
        // Other constraints count too, as the pool holds the rows of all of them in order.
        at += m_tmpConstraintSizesPool[i].m_numConstraintRows;
    }
}

} // namespace Drevolt
