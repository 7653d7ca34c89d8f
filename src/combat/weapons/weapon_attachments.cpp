// What the player's fitted attachments do to a weapon.
#include "combat/projectiles/bullet.h"
#include "combat/weapons/weapon.h"
#include "core/progress.h"
#include "engine/platform/preferences.h"
#include "engine/scene/tween.h"

namespace Drevolt {
namespace {

// Ties a part's name in the preferences to the member of `Configuration` that holds its model, so
// that one lookup in `FitOptic` serves every optic.
struct Optic {
    const char* part;
    Ref<Object> Weapon::Configuration::*model;
    float sightField; ///< degrees
    bool flattened;
};

// The order is a ranking: the search in `FitOptic` stops at the first fitted part, so with both
// Binocular and Scope8x marked, Binocular wins.
constexpr std::array<Optic, 5> kOptics{{
    {"Binocular", &Weapon::Configuration::Binocular, 18, false},
    {"Scope8x", &Weapon::Configuration::Scope8x, 15, true},
    {"HolographicScope", &Weapon::Configuration::HolographicScope, 20, false},
    {"RedDotScope", &Weapon::Configuration::RedDotScope, 20, false},
    {"SniperScope", &Weapon::Configuration::SniperScope, 6, true},
}};
// A name's position here is its index into `ExpansionLevel`, so the two must keep the same order
// and length.
constexpr std::array kMagazines{"Expansion1", "Expansion2", "Expansion3"};
constexpr float kCompensatedRecoil = 0.8f;

bool IsFitted(std::string_view part, std::string_view weapon) {
    return Preferences::GetInt(Progress::PartFittedKey(part, weapon)) == 1;
}

/// False when the weapon cannot carry it.
bool Mount(Object* model) {
    if (model)
        model->SetActive(true);
    return model;
}

} // namespace

void Weapon::LoadPartsSetting(std::string_view name) {
    FitOptic(name);
    FitMuzzle(name);
    const auto magazine = std::ranges::find_if(kMagazines, [&](const char* part) { return IsFitted(part, name); });
    if (magazine != kMagazines.end()) {
        const Int2 extra = parameters.ExpansionLevel[magazine - kMagazines.begin()];
        parameters.Magazine += extra.x;
        // Negative values are markers, not counts. Adding 20 rounds to `kEndlessSpare` (-2) would
        // leave an ordinary supply of 18.
        parameters.SpareMagazines += parameters.SpareMagazines >= 0 ? extra.y : 0;
    }
    useArmorPiercingBullet = IsFitted("ArmorPiercingBullet", name);
    useHightSpeedBullet = IsFitted("HighSpeedBullet", name);
    useTracerBullet = IsFitted("TracerBullet", name);
}

void Weapon::FitOptic(std::string_view name) {
    const auto optic = std::ranges::find_if(kOptics, [&](const Optic& it) { return IsFitted(it.part, name); });
    // Without a model nothing changes: the iron sights stay, and no other fitted optic is tried.
    if (optic == kOptics.end() || !Mount(parameters.*optic->model))
        return;
    if (parameters.WithOutScope)
        parameters.WithOutScope->SetActive(false);
    WithPartsScope = true;
    parameters.SightField = optic->sightField;
    needFlattenScope = optic->flattened;
    if (needFlattenScope)
        needFlattenScopeTransform = parameters.*optic->model;
}

// At most one muzzle part takes effect, ranked by the order of the tests. A marked FlameDamper or
// Silencer without a model still ends the search.
void Weapon::FitMuzzle(std::string_view name) {
    if (IsFitted("FlameDamper", name)) {
        if (Mount(parameters.FlameDamper))
            parameters.sparks = nullptr;
    } else if (IsFitted("Silencer", name)) {
        if (Mount(parameters.Silencer)) {
            parameters.expose = false;
            if (audioSource)
                audioSource->mute = true;
        }
    } else if (IsFitted("Compensator", name) && Mount(parameters.Compensator)) {
        // The default recoil of 2 becomes 1.6.
        parameters.recoil *= kCompensatedRecoil;
    }
}

void Weapon::LoadSpecialRounds(bullet& projectile) const {
    // Or-ed in, so that a projectile that pierces armour by itself keeps doing so.
    projectile.parameter.ArmorPiercingBullet |= useArmorPiercingBullet;
    // The tint goes to the second material, index 1, so a renderer with fewer than two is left
    // alone.
    if (!projectile.GetRenderer || projectile.GetRenderer->materials.size() < 2)
        return;
    const auto tint = [&](bool fitted, Color color) {
        if (fitted)
            projectile.GetRenderer->OwnMaterial(1).SetColor("_BaseColor", color);
    };
    // All three write the same colour property, so the last fitted one shows: high speed over
    // tracer, tracer over armour piercing.
    tint(useArmorPiercingBullet, {0, 1, 0, 0.5f});
    tint(useTracerBullet, {1, 0, 1, 0.5f});
    tint(useHightSpeedBullet, {1, 1, 0, 0.5f});
}

void Weapon::SwapLenses() const {
    for (const Object* scope : {parameters.SniperScope, parameters.Scope8x})
        if (const PartsData* optic = scope ? scope->Get<PartsData>() : nullptr; optic && optic->GlassRenderer)
            optic->GlassRenderer->SetMaterial(aiming ? optic->GlassMaterial2 : optic->GlassMaterial1);
}

// Requires `needFlattenScopeTransform`, which `FitOptic` sets for flattened optics alone.
void Weapon::StretchScopeForReload() {
    Object& scope = *needFlattenScopeTransform;
    const auto scaleTo = [&scope](float length, float seconds) {
        return Tween::Scale(scope, {scope.LocalScale().x, scope.LocalScale().y, length}, seconds);
    };
    // The scope grows to full depth over the whole reload, then flattens in 0.1 s. `scaleTo` is
    // captured by copy because the handler runs after this method has returned.
    scaleTo(1, parameters.FillingTime).OnComplete([scaleTo] { scaleTo(kFlattenedScope, 0.1f); });
}

} // namespace Drevolt
