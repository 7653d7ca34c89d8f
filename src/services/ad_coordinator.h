// Decides when ads are shown.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class AdCoordinator : public Component {
public:
    static inline Ref<AdCoordinator> _instance;

    int MenuAdsCount = 0; ///< how often the main panel has opened in this run

    virtual void showInterstitial() = 0;
    virtual void showControlInterstitialAdsA() = 0;
    /// The code says which reward a watched ad brings.
    virtual void ShowRewardedAd(int code) = 0;
};

} // namespace Drevolt
