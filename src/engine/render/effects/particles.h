// Smoke, fire, sparks and debris, described in assets/effects/. docs/engine/drawing.md has the form.
#pragma once

#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/render/effects/effect.h"

namespace Drevolt {

class Data;

/// One kind of particle of an effect. A `Vec2` is a range that each particle draws from.
struct Emitter {
    enum class Facing {
        Camera,
        Motion, ///< drawn out along its path
        Flat,   ///< lies across `direction`, like a ring on the ground
    };

    Look look = Look::Puff;
    Facing facing = Facing::Camera;
    float additive = 0; ///< 0 covers what is behind, 1 adds its light to it
    bool lit = true;    ///< darkens at night
    bool local = false; ///< moves with its object

    int burst = 0;      ///< at the start, and of every loop
    float rate = 0;     ///< a second
    float perMetre = 0; ///< that the object travels
    float delay = 0;    ///< s from being emitted to appearing

    Vec3 at;
    Vec3 box;         ///< the size of the space that they start in
    float radius = 0; ///< the same, as a ball
    Vec3 direction = kForward;
    Vec2 spread;       ///< degrees away from `direction`; up to 180
    Vec2 speed;        ///< m/s
    float gravity = 0; ///< share of the world's; negative rises
    float drag = 0;    ///< 1/s
    Vec3 wind;         ///< m/s, in the world

    Vec2 life{1};      ///< s
    Vec2 size{1};      ///< m across
    Vec2 spin;         ///< degrees a second, either way round
    float length = 1;  ///< times `size`, when facing its motion...
    float stretch = 0; ///< ...plus the way it covers in this many seconds
    float vary = 0;    ///< brightness differs between particles by up to this share
    // Spread evenly over a particle's life.
    std::vector<float> growth{1};
    std::vector<Color> colors{kWhite};
};

struct ParticleEffect {
    /// assets/effects/<name>.json, read once.
    static std::shared_ptr<const ParticleEffect> Load(std::string_view name);
    static std::shared_ptr<const ParticleEffect> FromData(const Data& data);

    float duration = 0; ///< s of emitting; 0 for bursts alone
    bool loop = false;
    std::vector<Emitter> emitters;
};

/// Plays an effect at its object, turned and scaled with it. Chance comes from a generator of its own, so effects never
/// change how a battle goes. Disabling it removes its particles.
class ParticleSystem : public Effect {
public:
    enum class Start { WhenPlayed, WhenEnabled };

    explicit ParticleSystem(std::shared_ptr<const ParticleEffect> played, Start start = Start::WhenPlayed);
    explicit ParticleSystem(std::string_view effectName, Start start = Start::WhenPlayed)
        : ParticleSystem(ParticleEffect::Load(effectName), start) {}

    bool playOnEnable;
    bool destroyWhenDone = false; ///< its object, once it has played and the last particle is gone
    Color startColor;             ///< multiplies the colours of the particles emitted from now on

    // These three reach the systems on active descendants too.
    /// Starts over, but a running loop just goes on. Particles in the air stay.
    void Play();
    void Stop(); ///< ends the emitting; particles live out their time
    void Clear();

    /// Particles a second from the first emitter that has a rate; the others follow in proportion.
    void SetEmissionRate(float rate);
    float EmissionRate() const;
    bool IsEmitting() const { return emitting_; }
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }

    void AddTo(EffectBatch& batch) const override;

private:
    /// As it was born. Where it is later follows from that, so a particle that is not drawn costs nothing.
    struct Particle {
        const Emitter* emitter;
        float birth, life, size, angle, spin;
        Vec3 position, velocity, axis; ///< in the world, or in the object's space for a local emitter
        Color tint;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void Begin();
    void EmitForFrame();
    /// `back` is 0..1 of the way to the previous frame.
    void Emit(const Emitter& emitter, float back);
    float LeadingRate() const;

    std::shared_ptr<const ParticleEffect> effect_;
    std::vector<Particle> particles_;
    std::vector<float> owed_; ///< for each emitter, the part of a particle left from the last frame
    Generator random_;
    Vec3 lastPosition_;
    float elapsed_ = 0;
    float rateScale_ = 1;
    bool emitting_ = false;
    bool justBegun_ = false;
    bool hasPlayed_ = false;
};

} // namespace Drevolt
