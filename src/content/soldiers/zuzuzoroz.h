// The templates of team 1, one for each kind in tuning/soldiers.json.
#pragma once

namespace Drevolt {

void RegisterZuzuzoRoz();

} // namespace Drevolt
