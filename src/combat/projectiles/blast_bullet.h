// Projectiles that explode, and the shell that does so where it strikes.
#pragma once

#include "combat/projectiles/bullet.h"
#include "engine/audio/audio_source.h"

namespace Drevolt {

class ParticleSystem;

/// The steps that every explosive projectile shares.
class Explosive : public bullet {
public:
    struct BlastParameter {
        float Attack = 300;     ///< health damage at the centre
        float BlastPower = 300; ///< balance damage at the centre
        float pushPower = 500;
        float PowerRan = 6;               ///< m within which it does damage
        Curve PowerCurve{{0, 1}, {1, 0}}; ///< over the share of `PowerRan`
        float BlastRan = 9;               ///< m within which it unbalances and pushes
        Curve BlastCurve{{0, 1}, {1, 0}}; ///< over the share of `BlastRan`
    };

protected:
    static constexpr float kLinger = 10; ///< s that a spent one stays, for its effects to play out

    /// Moves to the point struck and damages a vehicle there. False when it is the owner's own: fly on.
    bool Impact(const RaycastHit& hit);
    /// Bursts where it is, stops flying, hides `body`, and turns its effects towards `up`. True when it hurt anything.
    bool GoOff(const BlastParameter& blast, const Refs<Renderer>& body, Vec3 up = kUp);
    /// Leaves a mark if one of these layers lies just below.
    void Scorch(LayerMask ground) const;
    void PlayOwnEffect() const;
    void DestroyLater(std::string invocation);
};

/// Plays a source at full volume, a little higher or lower each time.
void PlayBlastSound(AudioSource* source);

class BlastBullet : public Explosive {
public:
    BlastParameter blastParameter;
    float FxLifeTime = 8; ///< s
    Refs<Renderer> mesh;
    Ref<ParticleSystem> particles1; ///< in flight; may be missing
    Ref<ParticleSystem> particles2; ///< the blast
    Ref<AudioSource> audioSource;

    bool Hits(const Ray& ray, RaycastHit hitInfo) override;
    virtual bool Blast(Vec3 position, Vec3 up);

protected:
    void OnCreate() override { audioSource = Get<AudioSource>(); }

private:
    void CloseFX();
};

/// An explosion by itself: it goes off on its first frame.
class BurstAttack : public Component {
public:
    BlastBullet::BlastParameter explosionConfiguration;

private:
    void OnStart() override;
};

} // namespace Drevolt
