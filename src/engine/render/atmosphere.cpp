/*
 * Turns a scene's data into an `Atmosphere` and gives access to the one that the stage holds.
 */
#include "engine/render/atmosphere.h"

#include "engine/data/data.h"
#include "engine/render/stage.h"

namespace Drevolt {

Atmosphere Atmosphere::FromData(const Data& data) {
    Atmosphere atmosphere;
    data.Read("ambientSky", atmosphere.ambientSky);
    data.Read("ambientEquator", atmosphere.ambientEquator);
    data.Read("ambientGround", atmosphere.ambientGround);
    data.Read("haze", atmosphere.haze);
    data.Read("fog", atmosphere.fog);
    data.Read("fogColor", atmosphere.fogColor);
    data.Read("fogDensity", atmosphere.fogDensity);
    // Without a sky in the data, the material made by the default stays. `reflection` is not read
    // here.
    if (const Data sky = data["sky"])
        atmosphere.sky = Material::FromData(sky.Over(Data::Parse(R"({"kind": "sky"})", "sky")));
    return atmosphere;
}

Atmosphere& SceneAtmosphere() { return GetService<Stage>().atmosphere; }

} // namespace Drevolt
