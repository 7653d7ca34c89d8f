// What the menu's screens tell the ad coordinator and the host app. The coordinator may be missing.
#pragma once

#include "services/ad_coordinator.h"
#include "services/send_to_android.h"

namespace Drevolt::ScreenEvents {

using Event = int SendToAndroid::*;

inline void Report(Event event) { SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().*event); }

/// The coordinator's timer decides whether an interstitial really shows.
inline void ReportWithAd(Event event) {
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->showControlInterstitialAdsA();
    Report(event);
}

inline void AskForReward(int rewardCode, Event event) {
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->ShowRewardedAd(rewardCode);
    Report(event);
}

} // namespace Drevolt::ScreenEvents
