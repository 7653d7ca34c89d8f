/*
 * Keeps an enabled effect on the stage's list and a disabled one off.
 */
#include "engine/render/effects/effect.h"

#include "engine/render/stage.h"

namespace Drevolt {

void Effect::OnEnable() { GetService<Stage>().effects.Add(*this); }
void Effect::OnDisable() { GetService<Stage>().effects.Remove(*this); }

} // namespace Drevolt
