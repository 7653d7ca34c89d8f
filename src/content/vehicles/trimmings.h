// What makes a vehicle seen and heard: running tracks, dust, sounds, smoke, fire and the wreck.
#pragma once

#include "combat/vehicles/heliport.h"
#include "combat/vehicles/surface_vehicles.h"

namespace Drevolt {

inline constexpr float kTrackLinkLength = 0.3f; ///< m; one repeat of a track's texture

/// A belt round `outline`, a list of (z, y) that goes up at the back and forward along the top.
UvUpdate& AddTrack(Object& hull, const std::vector<Vec2>& outline, float x);
/// An effect that is left behind by the metre.
void AddTrail(Object& parent, const char* effect, Vec3 position);
void AddSoundsAndFire(Vehicle& vehicle, const std::string& engineSound, Vec3 firePosition);

/// Turns about its z axis with the main rotor.
class TailRotor : public Component {
public:
    Ref<heliport> helicopter;

private:
    void OnFrame() override;
};

} // namespace Drevolt
