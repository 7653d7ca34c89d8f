// Decides when ads are shown: it keeps the first network's ads loaded, falls back on the second, paces the
// interstitials and sees that each watched ad pays its reward. One lasts the whole run.
#pragma once

#include <map>

#include "engine/data/shared_text.h"
#include "engine/scene/component.h"
#include "services/ads/ad_networks.h"

namespace Drevolt {

class AdCoordinator : public Component, private PlacementListener {
public:
    static inline Ref<AdCoordinator> _instance;

    float Timer = 19;         ///< s of game time since the last paced interstitial
    int MenuAdsCount = 0;     ///< how often the main panel has opened in this run
    int rewardedIndexAD = 16; ///< the latest code asked for; an ad pays the one that it was shown for

    // The remote configuration writes these.
    int time_interval = 24; ///< s between paced interstitials
    SharedText urlJsonString = std::string("232"); ///< shared with the worker that reads it
    std::string AdsPercentStr = "0";
    int AdsPercentInt = 0;
    std::string totalcityname = "32qq";
    std::string adCounttype = "1"; ///< with a "6" in it, the first network only; with "nobanner", no banner

    // From the settings.
    std::string SecondNet_GameId, SecondNet_InterstitialAId, SecondNet_RewardedVideoId;
    std::string FirstNet_banner00_Id, interstitial_0_Id, interstitial_1_Id, interstitial_2_Id, FirstNet_Rewarded_Id;

    /// At once, from either network, whatever the timer and the mode say.
    void showInterstitial() { ShowInterstitialChain(); }
    /// Only if `time_interval` has passed since the last.
    void showControlInterstitialAdsA();
    /// The same, but nothing at all while the second network is ruled out.
    void showControlInterstitialAds();
    /// The code says which reward a watched ad brings. The caller is not told when there is no ad.
    void ShowRewardedAd(int code);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override { Timer += Time::Delta(); }

    bool UsesSecondNetwork() const;
    static AdRequest CreateAdRequest() { return {}; }
    static std::unique_ptr<Ad> LoadFullScreen(const std::string& unit, AdFormat format);
    void RequestInterstitial0() { interstitial_0 = LoadFullScreen(interstitial_0_Id, AdFormat::Interstitial); }
    void RequestInterstitial1() { interstitial_1 = LoadFullScreen(interstitial_1_Id, AdFormat::Interstitial); }
    void RequestInterstitial2() { interstitial_2 = LoadFullScreen(interstitial_2_Id, AdFormat::Interstitial); }
    void CreateAndLoadRewardedAd() { rewardedAd = LoadFullScreen(FirstNet_Rewarded_Id, AdFormat::Rewarded); }
    void DeleyShowBanner();
    void RequestBanner();
    void LoadPlacement(const std::string& placement);

    void ShowInterstitialChain() { ShowFromSlots(true); }
    void showFirstNetworkOnly() { ShowFromSlots(false); }
    void ShowFromSlots(bool fallBack);
    int PromiseReward(int code);

    // These come on the networks' threads, and only post to the main one.
    static void OnAppStateChanged(AppState state);
    static void HandleUserEarnedReward(int ticket) { RewardedSuccessAds(ticket); }
    static void RewardedSuccessAds(int ticket);
    void OnShowFailed(const std::string& placement, int ticket, int error, const std::string& message) override;
    void OnShowCompleted(const std::string& placement, int ticket, Completion completion) override;
    void OnInitializationComplete() override;

    std::unique_ptr<Ad> bannerView, interstitial_0, interstitial_1, interstitial_2, rewardedAd;
    std::map<int, int> promisedRewards_; ///< the code of each rewarded showing not yet paid, by ticket
    int lastTicket_ = 0;
};

} // namespace Drevolt
