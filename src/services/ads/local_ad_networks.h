// Two ad networks inside the game, which advertise its own maps and weapons.
#pragma once

#include "services/ads/ad_view.h"

namespace Drevolt {

/// Plugs both into `AdNetworks`. `buildView` gives each ad its looks. Without `hasAds` every load fails.
void InstallLocalAdNetworks(std::function<void(AdView&)> buildView, bool hasAds);

} // namespace Drevolt
