// The game's timer: it knows when it ends, and its owner polls it. It stands still with game time.
#pragma once

#include <utility>

#include "engine/math/math.h"
#include "engine/scene/time.h"

namespace Drevolt {

class Process {
public:
    /// A new timer counts as ended.
    explicit Process(float lifetime) : Value(lifetime) {}

    void Start() {
        Keep = false;
        Over = Time::Now() + Value;
    }
    void StartLifetime(float lifetime) {
        Value = lifetime;
        Start();
    }
    void Kill() {
        Over = 0;
        Keep = true;
    }

    bool TrueEnd() const { return Over <= Time::Now(); }
    /// Like `TrueEnd`, but the first poll after the end still says false, so that a fade gets its last step.
    bool End() { return TrueEnd() && std::exchange(Keep, true); }
    /// Progress, 0..1.
    float normalization() const { return Value > 0 ? Clamp01(1 - (Over - Time::Now()) / Value) : 1; }

    float Value;      ///< the duration, s
    float Over = 0;   ///< game time of the end
    bool Keep = true; ///< `End` has seen the end
};

} // namespace Drevolt
