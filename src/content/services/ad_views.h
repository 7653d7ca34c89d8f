// The looks of the game's own ads: a map, and a soldier with a weapon that suits it.
#pragma once

namespace Drevolt {

class AdView;

/// Builds a banner or a full-screen ad, as the view's format says, on the view's object.
void BuildAdView(AdView& view);

} // namespace Drevolt
