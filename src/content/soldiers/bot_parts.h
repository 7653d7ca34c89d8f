// What the bodies of both sides are made with.
#pragma once

#include "core/units/receiving_shots.h"
#include "core/units/unit.h"
#include "engine/navigation/path_requester.h"
#include "engine/render/effects/particles.h"

namespace Drevolt {

/// Makes `root` a bot with a controller of this class. It waits for its first wave far below the map.
template <class Brains> Brains& AddBrains(Object& root, Unit& unit) {
    constexpr Vec3 kParkingPlace{0, -400, 0};
    root.SetLocalPosition(kParkingPlace);
    root.Add<PathRequester>();
    root.Add<CornerRadiusModifier>().SetEnabled(false);
    root.Add<AlternativePathModifier>().SetEnabled(false);
    Brains& brains = root.Add<Brains>();
    brains.unit = unit;
    unit.brains = brains;
    unit.isAIUnit = true;
    return brains;
}

/// Lets shots at this collider hurt `unit`, `multiplier` times as much.
inline void TakeShots(Collider& collider, Unit& unit, int layer, float multiplier = 1) {
    collider.Self().SetLayer(layer);
    collider.Self().Add<ReceivingShots>(&unit, multiplier);
}

/// An effect that plays while its object is active, which at first it is not.
inline Object& AddHiddenEffect(Object& parent, const std::string& effect, Vec3 at = {}) {
    Object& object = parent.AddChild(effect, at);
    object.SetLayer(Layers::kEffects);
    object.SetActive(false);
    object.Add<ParticleSystem>(effect, ParticleSystem::Start::WhenEnabled);
    return object;
}

} // namespace Drevolt
