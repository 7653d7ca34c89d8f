// Tells objects when their colliders begin to touch others.
#pragma once

#include <unordered_set>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include "engine/physics/physics.h"

namespace Drevolt {

class ContactReporter {
public:
    /// Collects first and then calls, so a listener may do anything to the world.
    void Report(btDispatcher& dispatcher);

private:
    std::vector<Contact> Collect(btDispatcher& dispatcher);

    std::unordered_set<std::uint64_t> touching_, touchedBefore_; ///< pairs of collider ids
};

} // namespace Drevolt
