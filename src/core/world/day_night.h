// The look of a battlefield: day or night, night vision, and the sea.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/atmosphere.h"
#include "engine/render/light.h"

namespace Drevolt {

/// Its children "Day" and "Night" hold the lights and props of each version of the map.
class DayNightManager : public Component {
public:
    struct Atmosphere {
        /// What a scene's atmosphere amounts to.
        static Atmosphere Of(const Drevolt::Atmosphere& scene);

        Color sky, equator, ground; ///< ambient light
        float fogDensity = 0;
        Color fog;
        std::shared_ptr<const Material> skyboxMaterial;
        std::shared_ptr<const Texture> envRef;
    };

    static inline Ref<DayNightManager> instance;

    Atmosphere nightAtmosphere;
    Atmosphere atmosphere; ///< the one in force
    Ref<AudioSource> EnvBgm;

    void ApplyDay();
    void ApplyNight();
    void ApplyAtmosphere(const Atmosphere& record);
    void ApplyNightvision();
    void ResetAtmosphere();
    void BlendAtmosphereColor(Color target, float amount, float extraExposure);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void ShowVersion(bool night);
    void ScaleLights(float factor, float extra);

    Refs<Light> lights;
    std::vector<float> lightIntensity; ///< of each light, as authored
};

/// Publishes its own height as the water's. The height outlives the map, so every map has one.
class SeaLevel : public Component {
public:
    static inline float height = 0;

    static bool InWater(Vec3 position) { return position.y <= height; }
    static float Depth(Vec3 position) { return height - position.y; }

private:
    void OnCreate() override { height = Position().y; }
};

/// Scrolls the water's texture.
class WaterWave : public Component {
public:
    float speed = 0.01f; ///< texture widths a second
    float offsetX = 0;

private:
    void OnStart() override;
    void OnFrame() override;

    Material* GetMaterial = nullptr; ///< owned by the renderer beside it
};

} // namespace Drevolt
