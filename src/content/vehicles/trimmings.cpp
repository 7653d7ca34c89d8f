/*
 * Builds what shows and sounds on a vehicle: the track belts, particle effects, audio sources, the
 * blackened wreck and the turning tail rotor. The builders hang child objects on the vehicle and
 * return them or store them in its fields, which is how the vehicle reaches its alarm, crash
 * sounds, smoke and fire. The two components here watch the vehicle each frame and act on its
 * `dead` flag.
 */
#include "content/vehicles/trimmings.h"

#include "core/layers.h"
#include "engine/scene/resources.h"

namespace Drevolt {
namespace {

constexpr float kTrackWidth = 0.58f; ///< m

/// Blackens a vehicle when it has died.
class Scorch : public Component {
    void OnFrame() override {
        if (!Get<Vehicle>()->dead)
            return;
        for (Renderer* renderer : Self().AllInTree<Renderer>()) {
            // The track material is shared through the resource cache, so the paint is changed on
            // the renderer's own material and other vehicles keep their colour.
            Material& paint = renderer->OwnMaterial();
            paint.color = paint.color * Color::Hex(0x66554A);
            paint.glow = 0;
        }
        // Once is enough: the colour is multiplied, so running again each frame would soon turn
        // the wreck black.
        SetEnabled(false);
    }
};

std::shared_ptr<Material> TrackMaterial() {
    return Resources::Cached<Material>("track links", [] {
        auto links = std::make_shared<Texture>(Int2{1, 8}, Pack(Color::Hex(0x54575C)));
        // Three of the eight rows are dark and form the gap between two links. One repeat covers
        // 0.3 m, so the gap is about 0.11 m.
        links->At(0, 0) = links->At(0, 1) = links->At(0, 2) = Pack(Color::Hex(0x1E2023));
        links->repeats = links->mipmaps = true;
        auto material = Material::Make(Material::Kind::Lit, kWhite, links);
        // The belt is a single sheet without an inner face, so its inside has to be drawn too.
        material->twoSided = true;
        return material;
    });
}

AudioSource& AddSound(Object& object, const std::string& sound, float fullVolumeWithin, bool loop = false) {
    auto& source = object.Add<AudioSource>(Sounds::Get(sound));
    source.spatialBlend = 1;
    source.minDistance = fullVolumeWithin;
    // A full volume within 4 m gives a limit of 100 m, and the explosion's 25 m gives 625 m.
    source.maxDistance = 25 * fullVolumeWithin;
    source.loop = loop;
    return source;
}

Object& AddEffectHolder(Object& parent, const char* name, Vec3 position, Quat rotation = {}) {
    Object& holder = parent.AddChild(name, position, rotation);
    holder.SetLayer(Layers::kEffects);
    return holder;
}

} // namespace

UvUpdate& AddTrack(Object& hull, const std::vector<Vec2>& outline, float x) {
    auto belt = std::make_shared<Mesh>();
    float links = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first, so the outline must not repeat its first
        // point at the end.
        const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()], along = Normalized(to - from);
        const auto first = std::uint32_t(belt->positions.size());
        for (const Vec2 end : {from, to}) {
            for (const float side : {-0.5f, 0.5f}) {
                belt->positions.emplace_back(side * kTrackWidth, end.y, end.x);
                // The direction of the outline decides which side is out. Forward along the top
                // gives a normal that points up, and upward at the back gives one that points
                // backward; an outline listed the other way round would be lit from the inside.
                // Each edge has four vertices of its own, which keeps its normal flat.
                belt->normals.emplace_back(0, along.x, -along.y);
                // `links` carries the length so far, so the texture runs on from edge to edge. An
                // edge of 1.5 m that starts at link 2 goes from -2 to -7.
                belt->uvs.emplace_back(0, -(links + Distance(from, end) / kTrackLinkLength));
            }
        }
        // Corners 0 and 1 lie at `from`, 2 and 3 at `to`.
        for (const std::uint32_t corner : {0, 2, 1, 1, 2, 3})
            belt->indices.push_back(first + corner);
        links += Distance(from, to) / kTrackLinkLength;
    }
    belt->RecalculateBounds();
    Object& track = hull.AddChild("Track", kRight * x);
    track.Add<MeshRenderer>(belt, TrackMaterial());
    return track.Add<UvUpdate>();
}

void AddTrail(Object& parent, const char* effect, Vec3 position) {
    AddEffectHolder(parent, "Trail", position).Add<ParticleSystem>(effect, ParticleSystem::Start::WhenEnabled);
}

void AddSoundsAndFire(Vehicle& vehicle, const std::string& engineSound, Vec3 firePosition) {
    Object& root = vehicle.Self();
    // Found by asking for the component, so the machine must have been added to the root before
    // this call.
    const bool flies = root.Get<heliport>();
    AudioSource& engine = AddSound(root, engineSound, flies ? 12 : 5, true);
    engine.pitch = 0;
    engine.playOnEnable = flies || root.Get<ArmouredCar>(); // these only ever change its pitch
    vehicle.fireAlarm = AddSound(root.AddChild("Alarm"), "alarm_loop", 4, true);
    vehicle.explosionSound = AddSound(root.AddChild("Explosion"), "explosion_close", 25);
    vehicle.impactAudio = AddSound(root.AddChild("Crash"), "crash", 6);
    vehicle.heavyDamageAudio = AddSound(root.AddChild("HeavyHit"), "impact_metal", 10); // the hull rings

    vehicle.damageParticles = AddEffectHolder(root, "Smoke", firePosition).Add<ParticleSystem>("engine_smoke");
    vehicle.burnParticles = AddEffectHolder(root, "Fire", firePosition).Add<ParticleSystem>("burning");
    // Turned so that its forward axis points up.
    Object& blast = AddEffectHolder(root, "Blast", kUp, LookRotation(kUp));
    blast.SetLocalScale(Vec3(1.4f));
    vehicle.deathParticles = blast.Add<ParticleSystem>("explosion");
    root.Add<Scorch>();
}

void TailRotor::OnFrame() {
    constexpr float kFullSpin = 2900; // degrees a second
    // At a `propellersSpeed` of 1 a frame of 0.02 s turns it by 58 degrees. It stops at once when
    // the helicopter dies.
    if (!helicopter->dead && helicopter->propellersSpeed > 0)
        Self().RotateLocally({0, 0, kFullSpin * helicopter->propellersSpeed * Time::Delta()});
}

} // namespace Drevolt
