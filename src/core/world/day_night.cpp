/*
 * Switches a map between its day and night versions, tints the result for night vision and scrolls
 * the water's texture. `atmosphere` is the record of the look in force: ApplyAtmosphere stores it
 * and writes it to the scene, while blends write to the scene alone, so ResetAtmosphere can
 * restore the look from the record. `lights` and `lightIntensity` are filled once in OnStart and
 * share their indexes.
 */
#include "core/world/day_night.h"

#include "core/flow/system_core.h"
#include "engine/render/renderer.h"

namespace Drevolt {

DayNightManager::Atmosphere DayNightManager::Atmosphere::Of(const Drevolt::Atmosphere& scene) {
    return {scene.ambientSky, scene.ambientEquator, scene.ambientGround, scene.fogDensity, scene.fogColor,
            scene.sky,        scene.reflection};
}

void DayNightManager::OnStart() {
    if (SystemCore::instance->darkMode)
        ApplyNight();
    else
        ApplyDay();
    lights = FindAll<Light>();
    for (const Light* light : lights)
        lightIntensity.push_back(light->intensity);
}

void DayNightManager::ShowVersion(bool night) {
    Self().Find("Day")->SetActive(!night);
    Self().Find("Night")->SetActive(night);
    SceneAtmosphere().fog = night;
}

void DayNightManager::ApplyDay() {
    ShowVersion(false);
    // The day has no record of its own, so it is read from the scene as it stands at the call.
    ApplyAtmosphere(Atmosphere::Of(SceneAtmosphere()));
}

void DayNightManager::ApplyNight() {
    ShowVersion(true);
    ApplyAtmosphere(nightAtmosphere);
}

void DayNightManager::ApplyAtmosphere(const Atmosphere& record) {
    // `record` may be `atmosphere` itself, as in ResetAtmosphere; the assignment then changes
    // nothing.
    atmosphere = record;
    Drevolt::Atmosphere& scene = SceneAtmosphere();
    scene.ambientSky = record.sky;
    scene.ambientEquator = record.equator;
    scene.ambientGround = record.ground;
    scene.fogColor = record.fog;
    scene.fogDensity = record.fogDensity;
    scene.sky = std::make_shared<Material>(*record.skyboxMaterial); // a copy, so that tints never touch the record
    scene.reflection = record.envRef;
}

void DayNightManager::BlendAtmosphereColor(Color target, float amount, float extraExposure) {
    Drevolt::Atmosphere& scene = SceneAtmosphere();
    const float gain = 1 + extraExposure;
    scene.ambientSky = Lerp(atmosphere.sky, target, amount) * gain;
    scene.ambientEquator = Lerp(atmosphere.equator, target, amount) * gain;
    scene.ambientGround = Lerp(atmosphere.ground, target, amount) * gain;
    scene.fogColor = Lerp(atmosphere.fog, target, amount);

    const Material& plainSky = *atmosphere.skyboxMaterial;
    const char* tint = scene.sky->HasProperty("_SkyTint") ? "_SkyTint" : "_Tint";
    scene.sky->SetColor(tint, Lerp(plainSky.GetColor(tint), target, amount));
    scene.sky->SetFloat("_Exposure", plainSky.GetFloat("_Exposure") + extraExposure);
}

void DayNightManager::ApplyNightvision() {
    constexpr Color kGreen{0, 1, 0, 1};
    constexpr float kGreenShare = 0.7f;
    BlendAtmosphereColor(kGreen, kGreenShare, 1.1f);
    ScaleLights(4, 0.4f);
}

void DayNightManager::ResetAtmosphere() {
    ApplyAtmosphere(atmosphere);
    ScaleLights(1, 0);
}

void DayNightManager::ScaleLights(float factor, float extra) {
    // An empty entry is skipped but keeps its index, so the others still meet their own intensity.
    // For night vision, 1 becomes 1 * 4 + 0.4 = 4.4.
    for (std::size_t i = 0; i < lights.size(); ++i)
        if (lights[i])
            lights[i]->intensity = lightIntensity[i] * factor + extra;
}

void WaterWave::OnStart() {
    if (auto* renderer = Get<Renderer>())
        GetMaterial = &renderer->OwnMaterial();
}

void WaterWave::OnFrame() {
    if (!GetMaterial)
        return;
    offsetX += Time::Delta() * speed;
    GetMaterial->SetTextureOffset("_BaseMap", {offsetX, 0});
}

} // namespace Drevolt
