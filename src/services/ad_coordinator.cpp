/*
 * Loads ads at the start, shows them on request and loads the next ones after a showing.
 * Interstitials go through three slots of the first network and then, where allowed, the second
 * network; rewarded ads take the same two stages. Each rewarded showing gets a ticket that stands
 * for its reward code until the ad reports that it was earned. Network callbacks touch the
 * coordinator's state only through calls posted to the main thread.
 */
#include "services/ad_coordinator.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/jobs.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/ads/rewards.h"

namespace Drevolt {
namespace {

constexpr float kBannerDelay = 12; ///< s: time for the remote configuration to forbid it
constexpr int kNoTicket = 0;

// Looks the coordinator up when the call runs, not when it is posted, so a call that arrives after
// its end is dropped.
void OnMainThread(std::function<void(AdCoordinator&)> call) {
    MainThread::Post([call = std::move(call)] {
        if (AdCoordinator::_instance)
            call(*AdCoordinator::_instance);
    });
}

} // namespace

void AdCoordinator::OnCreate() {
    _instance = this;
#ifdef NDEBUG
    Log::SetEnabled(false);
#endif
    Self().KeepAcrossScenes();

    const ServiceSettings& settings = ServiceSettings::Current();
    SecondNet_GameId = settings.AdIdentifier("secondGame");
    SecondNet_InterstitialAId = settings.AdIdentifier("secondInterstitial");
    SecondNet_RewardedVideoId = settings.AdIdentifier("secondRewarded");
    FirstNet_banner00_Id = settings.AdIdentifier("banner");
    interstitial_0_Id = settings.AdIdentifier("interstitial0");
    interstitial_1_Id = settings.AdIdentifier("interstitial1");
    interstitial_2_Id = settings.AdIdentifier("interstitial2");
    FirstNet_Rewarded_Id = settings.AdIdentifier("rewarded");
}

void AdCoordinator::OnStart() {
    FirstAdNetwork& first = AdNetworks::First();
    first.PauseGameDuringAds(true);
    first.Initialize();
    AppOpenAdManager::Instance().LoadAd();
    first.WatchAppState(OnAppStateChanged);
    AdNetworks::Second().Initialize(SecondNet_GameId, /*testMode=*/false, *this);
    // The banner mode is read when the delay is over, so a configuration that arrives before then
    // still counts.
    Invoke("DeleyShowBanner", kBannerDelay, [this] { DeleyShowBanner(); });
    RequestInterstitial2();
    RequestInterstitial1();
    RequestInterstitial0();
    CreateAndLoadRewardedAd();
}

// A "6" anywhere counts: "1" allows both networks, "16" only the first.
bool AdCoordinator::UsesSecondNetwork() const { return adCounttype.find('6') == std::string::npos; }

// Returns while the ad is still loading; IsLoaded tells later whether it can be shown. Storing the
// result in a slot releases the ad that was there.
std::unique_ptr<Ad> AdCoordinator::LoadFullScreen(const std::string& unit, AdFormat format) {
    auto ad = AdNetworks::First().CreateFullScreen(unit, format);
    ad->Load(CreateAdRequest());
    return ad;
}

void AdCoordinator::DeleyShowBanner() {
    if (adCounttype.find("nobanner") == std::string::npos)
        RequestBanner();
}

void AdCoordinator::RequestBanner() {
    bannerView = AdNetworks::First().CreateBanner(FirstNet_banner00_Id, {.fullWidth = true});
    bannerView->Load(CreateAdRequest());
}

// Picks the format by comparing the placement with the two known ones; any other is ignored.
void AdCoordinator::LoadPlacement(const std::string& placement) {
    if (placement == SecondNet_RewardedVideoId)
        AdNetworks::Second().Load(placement, AdFormat::Rewarded, *this);
    else if (placement == SecondNet_InterstitialAId)
        AdNetworks::Second().Load(placement, AdFormat::Interstitial, *this);
}

void AdCoordinator::showControlInterstitialAdsA() {
    if (Timer < float(time_interval))
        return;
    // Starts over before an ad is found, so a try that shows nothing also waits the full interval.
    // With the defaults the first can come after 5 s, as the timer starts at 19 of 24.
    Timer = 0;
    if (UsesSecondNetwork())
        ShowInterstitialChain();
    else
        showFirstNetworkOnly();
}

void AdCoordinator::showControlInterstitialAds() {
    if (UsesSecondNetwork())
        showControlInterstitialAdsA();
}

// Tries slot 2, then 1, then 0, and refills the one that showed. Slot 0 is requested anew even
// when nothing was loaded.
void AdCoordinator::ShowFromSlots(bool fallBack) {
    if (ShowFirstLoaded({interstitial_2.get()}))
        return RequestInterstitial2();
    if (ShowFirstLoaded({interstitial_1.get()}))
        return RequestInterstitial1();
    if (!ShowFirstLoaded({interstitial_0.get()}) && fallBack && AdNetworks::Second().IsInitialized())
        AdNetworks::Second().Show(SecondNet_InterstitialAId, kNoTicket, *this);
    RequestInterstitial0();
}

void AdCoordinator::ShowRewardedAd(int code) {
    Log::Info(fmt::format("strint={}", code));
    rewardedIndexAD = code;
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // The ticket is drawn only once there is an ad to show. The handler is set here because
        // the ad was loaded before the code was known.
        const int ticket = PromiseReward(code);
        rewardedAd->events.earnedReward = [ticket] { HandleUserEarnedReward(ticket); };
        rewardedAd->Show();
    } else if (UsesSecondNetwork() && AdNetworks::Second().IsInitialized()) {
        // The second network hands this ticket back in OnShowCompleted.
        AdNetworks::Second().Show(SecondNet_RewardedVideoId, PromiseReward(code), *this);
    }
    // Replaces the ad even while it is on screen; it stays there and still reports its reward.
    CreateAndLoadRewardedAd();
}

int AdCoordinator::PromiseReward(int code) {
    // Counts up before use, so the first ticket is 1 and kNoTicket never matches a promise.
    promisedRewards_[++lastTicket_] = code;
    return lastTicket_;
}

void AdCoordinator::RewardedSuccessAds(int ticket) {
    OnMainThread([ticket](AdCoordinator& ads) {
        // Taking the promise out of the map pays it once. If the first request has code 3, ticket
        // 1 holds 3; the first report grants 3, and a second finds nothing.
        if (const auto promise = ads.promisedRewards_.extract(ticket))
            GrantReward(promise.mapped());
    });
}

void AdCoordinator::OnAppStateChanged(AppState state) {
    const bool inFront = state == AppState::Foreground;
    Log::Info(fmt::format("App State is {}", inFront ? "Foreground" : "Background"));
    // The manager's state belongs to the main thread, and this event may come on another.
    if (inFront)
        MainThread::Post([] { AppOpenAdManager::Instance().ShowAdIfAvailable(); });
}

void AdCoordinator::OnShowFailed(const std::string& placement, int, int, const std::string&) {
    OnMainThread([placement](AdCoordinator& ads) { ads.LoadPlacement(placement); });
}

void AdCoordinator::OnShowCompleted(const std::string& placement, int ticket, Completion completion) {
    // A skipped ad pays nothing, but its placement is loaded again all the same.
    if (completion == Completion::Completed)
        RewardedSuccessAds(ticket); // an interstitial has no ticket
    // Copies the placement, as the reference may be gone by the time the call runs.
    OnMainThread([placement](AdCoordinator& ads) { ads.LoadPlacement(placement); });
}

void AdCoordinator::OnInitializationComplete() {
    OnMainThread([](AdCoordinator& ads) {
        // The second network's first loads wait for this, and later ones follow each showing.
        ads.LoadPlacement(ads.SecondNet_RewardedVideoId);
        ads.LoadPlacement(ads.SecondNet_InterstitialAId);
    });
}

} // namespace Drevolt
