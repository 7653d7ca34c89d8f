/*
 * Keeps an app-open ad loaded and shows it when asked, if it is still fresh. An ad waits in
 * `loading_` until its load succeeds or fails, moves to `ad` when it is ready, and is dropped and
 * replaced after it was shown or failed to show.
 */
#include "services/ads/app_open_ad_manager.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/jobs.h"

namespace Drevolt {
namespace {

using Clock = std::chrono::system_clock;
constexpr std::chrono::hours kShelfLife{4};

} // namespace

// Age counts from the end of loading: an ad loaded at 9:00 is no longer offered from 13:00 on.
bool AppOpenAdManager::IsAdAvailable() const { return ad && Clock::now() - loadTime < kShelfLife; }

void AppOpenAdManager::LoadAd() {
    const std::string unit = ServiceSettings::Current().AdIdentifier("appOpen");
    // The list owns the ad while it loads, and the iterator lets each handler find and remove its
    // own entry.
    const auto request = loading_.insert(loading_.end(), AdNetworks::First().CreateFullScreen(unit, AdFormat::AppOpen));
    (*request)->events.loaded = MainThread::Deferred([this, request] {
        // Moved out first, or erasing the entry would destroy the ad with it.
        ad = std::move(*request);
        loadTime = Clock::now();
        loading_.erase(request);
    });
    (*request)->events.failedToLoad = MainThread::Deferred([this, request](const std::string& reason) {
        Log::Info(fmt::format("Failed to load the ad. (reason: {0})", reason));
        loading_.erase(request);
    });
    (*request)->Load({.portrait = true});
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd)
        return;
    // The handlers are set just before showing; those that change the manager's state go through
    // the main thread.
    ad->events.closed = MainThread::Deferred([this] { HandleAdDidDismissFullScreenContent(); });
    ad->events.failedToShow =
        MainThread::Deferred([this](const std::string& reason) { HandleAdFailedToPresentFullScreenContent(reason); });
    ad->events.opened = MainThread::Deferred([this] { HandleAdDidPresentFullScreenContent(); });
    // This one and the next only write to the log, so they may run on whichever thread raises
    // them.
    ad->events.impression = HandleAdDidRecordImpression;
    ad->events.paid = HandlePaidEvent;
    ad->Show();
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    Log::Info("Closed app open ad");
    // An ad is good for one showing, so the spent one goes before the next is loaded.
    ad.reset();
    isShowingAd = false;
    LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const std::string& reason) {
    Log::Info(fmt::format("Failed to present the ad (reason: {0})", reason));
    ad.reset();
    LoadAd();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    Log::Info("Displayed app open ad");
    // Set only once the ad is really on screen, which is why a failed showing has nothing to
    // reset.
    isShowingAd = true;
}

void AppOpenAdManager::HandleAdDidRecordImpression() { Log::Info("Recorded ad impression"); }

void AppOpenAdManager::HandlePaidEvent(const std::string& currency, std::int64_t micros) {
    Log::Info(fmt::format("Received paid event. (currency: {0}, value: {1}", currency, micros));
}

} // namespace Drevolt
