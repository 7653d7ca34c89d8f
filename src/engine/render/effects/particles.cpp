/*
 * Emits particles over time and works out their state when they are drawn. Play marks the systems
 * as begun; in OnLateFrame each one drops its expired particles, and EmitForFrame turns bursts,
 * rates and distance travelled into calls of Emit, which rolls the values of a birth once. AddTo
 * derives place, size and colour from the age and picks the batch call that suits the look.
 * Particles point into `effect_`, which the system therefore holds on to.
 */
#include "engine/render/effects/particles.h"

#include "engine/render/effects/effect_batch.h"
#include "engine/render/stage.h"

namespace Drevolt {
namespace {

constexpr std::size_t kMostParticles = 1000; ///< of one system
constexpr float kTeleport = 30;              ///< m in a frame; nothing is strewn along such a jump

template <class T> T Sample(const std::vector<T>& keys, float progress) {
    // With three keys, progress 0.75 gives place 1.5, halfway between the last two. At progress 1
    // the next key is clamped to the last. The list must not be empty.
    const float place = progress * float(keys.size() - 1);
    const auto key = std::size_t(place);
    return Lerp(keys[key], keys[std::min(key + 1, keys.size() - 1)], place - float(key));
}

struct Flight {
    Vec3 offset;
    Vec3 velocity;
};

Flight FlightAfter(float age, Vec3 launch, const Emitter& emitter) {
    const Vec3 pull = kGravity * emitter.gravity;
    // Plain fall under constant pull. Drag this small is left out, as the formulas below divide by
    // it.
    if (emitter.drag < 0.01f)
        return {(launch + emitter.wind + pull * (age / 2)) * age, launch + emitter.wind + pull * age};
    // Drag pulls the velocity from `launch` towards this one, at which it balances the pull in
    // moving air. With drag 2, after 0.5 s, about 0.37 of the difference is left.
    const Vec3 terminal = emitter.wind + pull / emitter.drag;
    const float left = std::exp(-emitter.drag * age);
    return {terminal * age + (launch - terminal) * ((1 - left) / emitter.drag), terminal + (launch - terminal) * left};
}

/// Evenly over the band of directions between two angles from +z.
Vec3 DirectionWithin(Vec2 degrees, Generator& random) {
    // Equal steps in z cover equal areas of a sphere, so this spreads the directions evenly;
    // drawing the angle itself would crowd them around the axis.
    const float z = random.Range(std::cos(degrees.x * kDegToRad), std::cos(degrees.y * kDegToRad));
    const float around = random.Range(0, 2 * kPi), radius = std::sqrt(std::max(0.0f, 1 - z * z));
    return {radius * std::cos(around), radius * std::sin(around), z};
}

} // namespace

// `effect_` is declared before `owed_`, so it is already set when the emitters are counted, while
// `played` has been moved from. The effect must not be null. The stage's counter seeds each system
// differently.
ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleEffect> played, Start start)
    : playOnEnable(start == Start::WhenEnabled), effect_(std::move(played)), owed_(effect_->emitters.size()),
      random_(++GetService<Stage>().effectsMade) {
    WakeEarly();
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : Self().AllInTree<ParticleSystem>())
        system->Begin();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : Self().AllInTree<ParticleSystem>())
        system->emitting_ = false;
}

void ParticleSystem::Clear() {
    for (ParticleSystem* system : Self().AllInTree<ParticleSystem>())
        system->particles_.clear();
}

void ParticleSystem::Begin() {
    if (!IsEnabled())
        return;
    if (emitting_ && effect_->loop)
        return;
    // Nothing is emitted yet: the bursts come with the next OnLateFrame, which sees `justBegun_`.
    emitting_ = justBegun_ = hasPlayed_ = true;
    elapsed_ = 0;
}

float ParticleSystem::LeadingRate() const {
    const auto leader =
        std::ranges::find_if(effect_->emitters, [](const Emitter& emitter) { return emitter.rate > 0; });
    return leader == effect_->emitters.end() ? 0 : leader->rate;
}

// If the leading emitter has rate 20, asking for 50 scales by 2.5, and another with rate 4 then
// gives 10. Bursts and `perMetre` are not scaled.
void ParticleSystem::SetEmissionRate(float rate) { rateScale_ = LeadingRate() > 0 ? rate / LeadingRate() : 0; }
float ParticleSystem::EmissionRate() const { return LeadingRate() * rateScale_; }

void ParticleSystem::OnEnable() {
    Effect::OnEnable();
    if (playOnEnable)
        Begin();
}

void ParticleSystem::OnDisable() {
    Effect::OnDisable();
    particles_.clear();
    // With `hasPlayed_` left set, a system with `destroyWhenDone` would destroy its object as soon
    // as it was enabled again.
    emitting_ = hasPlayed_ = false;
}

void ParticleSystem::OnLateFrame() {
    if (!IsPlaying()) {
        // A system that has not begun yet is not playing either, and must not be taken for one
        // that is done.
        if (hasPlayed_ && destroyWhenDone)
            Self().Destroy();
        return;
    }
    // A particle still waiting out its delay has its birth ahead, so it stays and keeps the system
    // playing.
    std::erase_if(particles_, [now = Time::Now()](const Particle& old) { return now >= old.birth + old.life; });
    if (emitting_)
        EmitForFrame();
}

void ParticleSystem::EmitForFrame() {
    // The old position may date from long before this start, so the distance is counted from here.
    if (justBegun_ || Distance(lastPosition_, Position()) > kTeleport)
        lastPosition_ = Position();
    const bool bursts = std::exchange(justBegun_, false);
    const float travelled = Distance(lastPosition_, Position());
    for (std::size_t i = 0; i < owed_.size(); ++i) {
        const Emitter& emitter = effect_->emitters[i];
        for (int n = 0; bursts && n < emitter.burst; ++n)
            Emit(emitter, 0);
        const float due = emitter.rate * rateScale_ * Time::Delta() + emitter.perMetre * travelled;
        // At a rate of 90 and 60 frames a second, 1.5 are due each frame. The first frame emits
        // one, a third of a frame back, and carries 0.5 over; the next emits two, at 0.67 and 0.
        // With nothing due the loop is not entered, so there is no division by 0.
        for (owed_[i] += due; owed_[i] >= 1; owed_[i] -= 1)
            Emit(emitter, Clamp01((owed_[i] - 1) / due));
    }
    lastPosition_ = Position();

    elapsed_ += Time::Delta();
    if (elapsed_ >= effect_->duration) {
        emitting_ = effect_->loop;
        // Each round of a loop bursts anew, but with duration 0 every frame ends a round, and the
        // burst comes only once. Without a loop, duration 0 emits for a single frame.
        justBegun_ = effect_->loop && effect_->duration > 0;
        elapsed_ = 0;
    }
}

void ParticleSystem::Emit(const Emitter& emitter, float back) {
    // When full, new particles are dropped and the old ones live on.
    if (particles_.size() >= kMostParticles)
        return;
    const auto draw = [this](Vec2 range) { return random_.Range(range.x, range.y); };
    const Vec3 inBox{draw({-0.5f, 0.5f}), draw({-0.5f, 0.5f}), draw({-0.5f, 0.5f})};
    const Vec3 inBall = random_.InUnitSphere();
    const Vec3 heading = LookRotation(emitter.direction) * DirectionWithin(emitter.spread, random_);
    const float scale = std::abs(Self().Scale().x);
    // `back` sets the birth within the last frame, and a delay moves it ahead. Life is kept above
    // 0 because AddTo divides by it. Solids tumble about a random axis; flat looks keep their
    // heading.
    Particle particle{
        .emitter = &emitter,
        .birth = Time::Now() + emitter.delay - back * Time::Delta(),
        .life = std::max(draw(emitter.life), kTinyLength),
        .size = draw(emitter.size) * scale,
        .angle = draw({0, 360}),
        .spin = draw(emitter.spin) * Sign(draw({-1, 1})),
        .position = (emitter.at + inBox * emitter.box + inBall * emitter.radius) * scale,
        .velocity = heading * draw(emitter.speed) * scale,
        .axis = emitter.look >= Look::Cube ? random_.Direction() : heading,
        .tint = startColor.Shaded(1 + draw({-emitter.vary, emitter.vary})),
    };
    // These are fixed in the world at birth, strewn along the way since the last frame. Local ones
    // stay in the object's space until AddTo places them.
    if (!emitter.local) {
        particle.position = Lerp(Position(), lastPosition_, back) + Rotation() * particle.position;
        particle.velocity = Rotation() * particle.velocity;
        particle.axis = Rotation() * particle.axis;
    }
    particles_.push_back(particle);
}

void ParticleSystem::AddTo(EffectBatch& batch) const {
    for (const Particle& particle : particles_) {
        const Emitter& emitter = *particle.emitter;
        const float age = Time::Now() - particle.birth;
        if (age < 0)
            continue;
        // Local particles follow the object's present pose. Their velocity is turned before the
        // flight is worked out, so gravity and wind still act along the world's axes.
        const Quat turn = emitter.local ? Rotation() : Quat{};
        const Flight flight = FlightAfter(age, turn * particle.velocity, emitter);
        const Vec3 position = (emitter.local ? Position() : Vec3{}) + turn * particle.position + flight.offset;
        const Vec3 axis = turn * particle.axis;
        const float progress = Clamp01(age / particle.life);
        const float size = particle.size * Sample(emitter.growth, progress);
        const float angle = particle.angle + particle.spin * age;
        const Ink ink{emitter.look, Sample(emitter.colors, progress) * particle.tint, emitter.additive, emitter.lit};

        // Tested first, so `facing` has no effect on solids.
        if (emitter.look >= Look::Cube) {
            batch.AddSolid(ink, position, AroundAxis(angle, axis), size);
        } else if (emitter.facing == Emitter::Facing::Motion) {
            const float speed = Length(flight.velocity);
            // At a standstill there is no direction of travel, so the heading from birth stands
            // in. A spark of size 0.1 and length 1 at 20 m/s with stretch 0.05 is drawn 1.1 m
            // long.
            const Vec3 heading = speed > kTinyLength ? flight.velocity / speed : axis;
            batch.AddStreak(ink, position, heading * (size * emitter.length + speed * emitter.stretch), size);
        } else if (emitter.facing == Emitter::Facing::Flat) {
            batch.AddCard(ink, position, LookRotation(axis) * AroundAxis(angle, kForward), size);
        } else {
            batch.AddBillboard(ink, position, angle, size);
        }
    }
}

} // namespace Drevolt
