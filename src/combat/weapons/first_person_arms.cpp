/*
 * Poses both arms late in the frame: each hand goes to its grip, and its forearm is then hung on
 * the wrist and turned towards the elbow.
 */
#include "combat/weapons/first_person_arms.h"

namespace Drevolt {

void FirstPersonArms::OnLateFrame() {
    for (const Pin& pin : pins)
        pin.effect->SetPosition(pin.place->Position());
    Place(right, right.grip->Position());
    if (!left.grip)
        return;
    const Vec3 rest = left.grip->Position(), share = reach->LocalPosition();
    const auto wayTo = [&](const Object* part) { return part ? part->Position() - rest : Vec3{}; };
    // With a reach of (0.5, 0) the hand is halfway from its grip to `clip`; a missing part adds
    // nothing.
    Place(left, rest + wayTo(clip) * share.x + wayTo(bolt) * share.y);
}

void FirstPersonArms::Place(const Arm& arm, Vec3 position) const {
    arm.hand->SetPose(position, arm.grip->Rotation());
    arm.forearm->SetPosition(arm.hand->PointToWorld(arm.wrist));
    arm.forearm->LookAt(Self().PointToWorld(arm.elbow), Self().Up());
}

} // namespace Drevolt
