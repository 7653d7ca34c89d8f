/*
 * Reads the JSON description of an effect into a ParticleEffect. Load looks the name up in the
 * cache and passes the file's data to FromData, which takes the top-level fields and has
 * ReadEmitter build one Emitter for each entry. ReadEmitter reads the timing itself and leaves
 * appearance to ReadLook and movement to ReadMotion.
 */
#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/render/effects/particles.h"
#include "engine/render/known_fields.h"
#include "engine/scene/resources.h"

namespace Drevolt {
namespace {

// A plain 3 becomes the range 3 to 3; a missing value leaves the range as it was.
void ReadRange(const Data& value, Vec2& range) { range = value.IsNumber() ? Vec2{value.Float()} : value.Or(range); }

template <class T> void ReadKeys(const Data& list, std::vector<T>& keys) {
    if (!list)
        return;
    // An empty list cannot be allowed, because Sample in particles.cpp reads at least the first
    // key.
    if (!list.IsList() || list.Size() == 0)
        list.Fail("must be a list with at least one entry");
    keys = list.List<T>();
}

void ReadLook(const Data& data, Emitter& emitter) {
    // The names stand in the order of the enum, so a new look needs its name at the same place
    // here.
    if (const Data look = data["look"])
        emitter.look = look.OneOf<Look>(
            {"puff", "glow", "spark", "flame", "flash", "ring", "drop", "beam", "cube", "shard", "shell", "ball"});
    if (const Data facing = data["facing"])
        emitter.facing = facing.OneOf<Emitter::Facing>({"camera", "motion", "flat"});
    data.Read("additive", emitter.additive);
    // Has to follow the reading of `additive`, which decides the default: a particle that adds any
    // light is unlit unless the file says otherwise.
    emitter.lit = data["lit"].Or(emitter.additive == 0);
    data.Read("length", emitter.length);
    data.Read("stretch", emitter.stretch);
    data.Read("vary", emitter.vary);
    ReadRange(data["size"], emitter.size);
    ReadRange(data["spin"], emitter.spin);
    ReadKeys(data["growth"], emitter.growth);
    ReadKeys(data["colors"], emitter.colors);
}

void ReadMotion(const Data& data, Emitter& emitter) {
    data.Read("local", emitter.local);
    data.Read("at", emitter.at);
    data.Read("box", emitter.box);
    data.Read("radius", emitter.radius);
    data.Read("direction", emitter.direction);
    data.Read("gravity", emitter.gravity);
    data.Read("drag", emitter.drag);
    data.Read("wind", emitter.wind);
    ReadRange(data["speed"], emitter.speed);
    // Unlike in ReadRange, a single number is the outer limit: 30 means 0 to 30 degrees, a full
    // cone, while a pair such as 80 and 90 leaves the middle empty.
    emitter.spread = data["spread"].IsNumber() ? Vec2{0, data["spread"].Float()} : data["spread"].Or(Vec2{});
}

Emitter ReadEmitter(const Data& data) {
    // A field that is read below must be listed here too.
    RequireKnownFields(data,
                       {"look",   "facing", "additive", "lit",   "length", "stretch",  "vary",      "size",    "spin",
                        "growth", "colors", "local",    "at",    "box",    "radius",   "direction", "gravity", "drag",
                        "wind",   "speed",  "spread",   "burst", "rate",   "perMetre", "delay",     "life"});
    Emitter emitter;
    data.Read("burst", emitter.burst);
    data.Read("rate", emitter.rate);
    data.Read("perMetre", emitter.perMetre);
    data.Read("delay", emitter.delay);
    ReadRange(data["life"], emitter.life);
    ReadLook(data, emitter);
    ReadMotion(data, emitter);
    return emitter;
}

} // namespace

std::shared_ptr<const ParticleEffect> ParticleEffect::Load(std::string_view name) {
    // Systems share the cached effect, and their particles point at its emitters, so the list must
    // not change once it is handed out.
    return Resources::Cached<const ParticleEffect>(
        name, [&] { return FromData(Assets::Json(fmt::format("effects/{}.json", name))); });
}

std::shared_ptr<const ParticleEffect> ParticleEffect::FromData(const Data& data) {
    RequireKnownFields(data, {"duration", "loop", "emitters"});
    auto effect = std::make_shared<ParticleEffect>();
    data.Read("duration", effect->duration);
    data.Read("loop", effect->loop);
    for (const Data& emitter : data["emitters"].Items())
        effect->emitters.push_back(ReadEmitter(emitter));
    return effect;
}

} // namespace Drevolt
