/*
 * Spins and flies the soldier's rotor while it is manned, and switches effects, sound and layer
 * when he burns or is reborn.
 */
#include "core/units/helicopter_rotation.h"

#include "ai/ai_brains_zuzuzoroz.h"
#include "core/layers.h"

namespace Drevolt {

bool HelicopterRotation::IsManned() const { return aIBrainsZuzuzoRoz->unit->IsGetOn(); }

void HelicopterRotation::OnFrame() { Spin(IsManned() && !burning, *audio); }

void HelicopterRotation::OnPhysicsStep() {
    constexpr float kSinkWhenBurning = 2.5f; ///< m/s2
    // Gliding goes on without a pilot. A burning rotor that is still manned keeps flying, but with
    // its own sink rate.
    Glide(*_rigidbody);
    if (IsManned())
        Fly(*_rigidbody, aIBrainsZuzuzoRoz->HelicopterMove(), burning, burning ? kSinkWhenBurning : kSink);
}

void HelicopterRotation::SetBurning(bool alight) {
    burning = alight;
    Self().SetLayer(burning ? Layers::kRagdoll : Layers::kSoldier);
    burning ? audio->Stop() : audio->Play();
    for (ParticleSystem* fire : fireFxs)
        burning ? fire->Play() : fire->Stop();
    if (flameThrower)
        flameThrower->SetActive(!burning);
}

} // namespace Drevolt
