/*
 * Keeps one banner and three interstitial slots, reached through the single component that
 * Instance() gives. A request makes a new ad, sets its handlers, starts its load and puts it in
 * its slot, which destroys the ad that was there. Showing offers the slots in the order 2, 1, 0.
 * When an interstitial closes, all three slots are requested again. AdBehaviour starts the first
 * requests when its scene comes in.
 */
#include "services/ads/legacy_ad_manager.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "engine/scene/jobs.h"

namespace Drevolt {
namespace {

constexpr const char* kFirstNetworkWord = "first";

bool IsLoaded(const std::unique_ptr<Ad>& ad) { return ad && ad->IsLoaded(); }
const char* LoadedFlag(const std::unique_ptr<Ad>& ad) { return IsLoaded(ad) ? "True" : "False"; }

} // namespace

// The calls that touch a slot come through here, so even HideBanner() makes the object when there
// is none yet.
LegacyAdManager& LegacyAdManager::Instance() {
    if (!instance) {
        Object& object = Object::Create("LegacyAdManager");
        object.KeepAcrossScenes();
        instance = object.Add<LegacyAdManager>();
    }
    return *instance;
}

void LegacyAdManager::RequestBanner() {
    LegacyAdManager& ads = Instance();
    ads._isBannerRequested = true;
    ads._bannerView =
        AdNetworks::First().CreateBanner(ServiceSettings::Current().AdIdentifier("legacyBanner"), {.atTop = true});
    ads._bannerView->Load(createAdRequest());
}

void LegacyAdManager::ShowBanner() {
    if (const auto& banner = Instance()._bannerView)
        banner->Show();
}

void LegacyAdManager::HideBanner() {
    if (const auto& banner = Instance()._bannerView)
        banner->Hide();
}

std::unique_ptr<Ad> LegacyAdManager::LoadInterstitial() {
    const std::string unit = ServiceSettings::Current().AdIdentifier("legacyInterstitial");
    auto ad = AdNetworks::First().CreateFullScreen(unit, AdFormat::Interstitial);
    ad->events.loaded = [] { Log::Info("HandleInterstitialLoaded event received."); };
    ad->events.failedToLoad = [](const std::string& reason) {
        Log::Info("HandleInterstitialFailedToLoad event received with message: " + reason);
    };
    ad->events.opened = [] { Log::Info("HandleInterstitialOpened event received"); };
    // This handler replaces the slots, so it is deferred to the main thread. The other three just
    // write to the log and run on whichever thread raises them.
    ad->events.closed = MainThread::Deferred([] {
        RequestInterstitials();
        Log::Info("HandleInterstitialClosed event received");
    });
    ad->Load(createAdRequest());
    return ad;
}

void LegacyAdManager::RequestInterstitials() {
    RequestInterstitial2();
    RequestInterstitial1();
    RequestInterstitial0();
}

void LegacyAdManager::showInterstitial() {
    // Looks for the word anywhere in the preference, with case counting: "second,first" reloads,
    // "First" does not.
    if (Preferences::GetString("AdsType").find(kFirstNetworkWord) != std::string::npos)
        ShowInterstitialAndReload();
    else
        ShowInterstitialOnly();
}

void LegacyAdManager::ShowInterstitialAndReload() {
    const LegacyAdManager& ads = Instance();
    Log::Info(fmt::format("2.IsLoaded()={}   1.IsLoaded()={}    0.IsLoaded()={}", LoadedFlag(ads._interstitial_2),
                          LoadedFlag(ads._interstitial_1), LoadedFlag(ads._interstitial_0)));
    // Shows before it requests: the request replaces all three slots with ads that are still
    // loading, so the other order would leave nothing ready to show.
    ShowInterstitialOnly();
    RequestInterstitials();
}

void LegacyAdManager::ShowInterstitialOnly() {
    const LegacyAdManager& ads = Instance();
    ShowFirstLoaded({ads._interstitial_2.get(), ads._interstitial_1.get(), ads._interstitial_0.get()});
}

void LegacyAdManager::DestroyInterstitial() {
    // An ad that is still loading stays in its slot and goes on loading.
    if (auto& slot = Instance()._interstitial_0; IsLoaded(slot))
        slot.reset();
}

std::string LegacyAdManager::Md5Sum(std::string_view text) { return Md5(text); }

void LegacyAdManager::HandleInterstitialClosing() { Log::Info("HandleInterstitialClosing event received"); }

void LegacyAdManager::HandleInterstitialLeftApplication() {
    Log::Info("HandleInterstitialLeftApplication event received");
}

void AdBehaviour::OnCreate() {
    // LegacyAdManager passes both tests below, each of the two narrower values passes one, and
    // `none` requests nothing.
    const bool both = adSystem == AdSystems::LegacyAdManager;
    if (both || adSystem == AdSystems::LegacyAdManagerBannerOnly)
        LegacyAdManager::RequestBanner();
    if (both || adSystem == AdSystems::LegacyAdManagerInterstitialOnly)
        LegacyAdManager::RequestInterstitials();
}

} // namespace Drevolt
