// A running joint. It holds constraints only while both of its bodies run.
#pragma once

#include "engine/physics/backend/angular_rows.h"
#include "engine/physics/backend/body_proxy.h"
#include "engine/physics/joints.h"

namespace Drevolt {

class JointProxy {
public:
    explicit JointProxy(Joint& joint);
    ~JointProxy();

    void BeforeStep();
    void LetGoOf(const BodyProxy& body);

private:
    bool Attach();
    void Detach();
    void MakeConstraints();
    void RemoveConstraints();
    void HoldToAxis(Quat frame, Quat turn);
    void TurnAboutAxis(Vec3 axis, Quat turn, Quat wantedTurn);
    void Drive(Vec3 axis, float radiansOff);

    Joint& joint_;
    Simulation& simulation_;
    BodyProxy* own_ = nullptr;
    BodyProxy* other_ = nullptr;
    Joint::Freedom freedom_;
    Vec3 anchor_;                  ///< in the other object's space, unscaled
    Quat start_, lastWanted_;      ///< relative to the other body
    Vec3 ownCenter_, otherCenter_; ///< the centres of mass that the constraints were made for
    std::unique_ptr<btTypedConstraint> pivot_;
    std::unique_ptr<AngularRows> turning_;
};

} // namespace Drevolt
