// Shows an ad when the player comes back to the game from another app, if a fresh one is loaded.
#pragma once

#include <chrono>
#include <list>

#include "services/ads/ad_networks.h"

namespace Drevolt {

/// The network's events reach the handlers by way of the main thread.
class AppOpenAdManager : public Service {
public:
    static AppOpenAdManager& Instance() { return GetService<AppOpenAdManager>(); }

    std::chrono::system_clock::time_point loadTime;

    bool IsAdAvailable() const;
    /// Every call starts a load of its own.
    void LoadAd();
    void ShowAdIfAvailable();

private:
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const std::string& reason);
    void HandleAdDidPresentFullScreenContent();
    static void HandleAdDidRecordImpression();
    static void HandlePaidEvent(const std::string& currency, std::int64_t micros);

    std::unique_ptr<Ad> ad;
    bool isShowingAd = false;
    std::list<std::unique_ptr<Ad>> loading_;
};

} // namespace Drevolt
