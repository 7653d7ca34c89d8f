/*
 * Keeps enabled lights, and no others, on the stage's list.
 */
#include "engine/render/light.h"

#include "engine/render/stage.h"

namespace Drevolt {

void Light::OnEnable() { GetService<Stage>().lights.Add(*this); }
void Light::OnDisable() { GetService<Stage>().lights.Remove(*this); }

} // namespace Drevolt
