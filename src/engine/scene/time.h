// The world's clocks, in seconds. Every value stays the same throughout a frame (or a physics step).
#pragma once

#include <cstdint>

namespace Drevolt::Time {

inline constexpr float kPhysicsStep = 1.0f / 60;
/// The most game time that one frame covers, so that a slow load never skips the battle forward.
inline constexpr float kLongestFrame = 0.1f;

float Now();   ///< game time: scaled, and standing still during a pause
float Delta(); ///< game time that this frame covers; `kPhysicsStep` inside a physics step
float RealNow();
float RealDelta();
std::int64_t FrameCount();
float SincePhysicsStep(); ///< game time that no physics step has covered yet

float Scale();
void SetScale(float scale); ///< from the next frame on
/// Stops game time whatever its scale, for as long as something outside the game has the screen.
void SetSuspended(bool suspended);

} // namespace Drevolt::Time
