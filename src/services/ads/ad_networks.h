// What the game needs of its two ad networks. Every call is made on the main thread; every event may come on another.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/world.h"

namespace Drevolt {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
enum class AppState { Background, Foreground };

/// The game tells the networks nothing about the player.
struct AdRequest {
    bool portrait = false;
};

struct BannerLayout {
    bool fullWidth = false; ///< otherwise the network's standard size
    bool atTop = false;
};

/// Any of them may be left empty.
struct AdEvents {
    std::function<void()> loaded, opened, impression, earnedReward, closed;
    std::function<void(const std::string&reason)> failedToLoad, failedToShow;
    std::function<void(const std::string& currency, std::int64_t micros)> paid;
};

/// One ad of the first network, good for one showing. Releasing it takes a banner down; a full-screen ad that is
/// showing stays, and still raises its events.
class Ad {
public:
    virtual ~Ad() = default;
    /// A banner shows by itself once it has loaded.
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0; ///< a banner

    AdEvents events;
};

/// Shows the first that is there and loaded, and tells whether there was one.
inline bool ShowFirstLoaded(std::initializer_list<Ad*> ads) {
    for (Ad* ad : ads)
        if (ad && ad->IsLoaded()) {
            ad->Show();
            return true;
        }
    return false;
}

class FirstAdNetwork {
public:
    virtual ~FirstAdNetwork() = default;
    virtual void PauseGameDuringAds(bool pause) = 0;
    virtual void Initialize() = 0;
    virtual void WatchAppState(std::function<void(AppState)> changed) = 0;
    virtual std::unique_ptr<Ad> CreateBanner(const std::string& unit, BannerLayout layout) = 0;
    virtual std::unique_ptr<Ad> CreateFullScreen(const std::string& unit, AdFormat format) = 0;
};

/// Hears from the second network, and must last as long as the game runs frames. A `ticket` is the one given to `Show`.
class PlacementListener {
public:
    enum class Completion { Skipped, Completed, Undetermined };

    virtual void OnAdLoaded(const std::string& /*placement*/) {}
    virtual void OnAdFailedToLoad(const std::string& /*placement*/, int /*error*/, const std::string& /*message*/) {}
    virtual void OnShowFailed(const std::string& placement, int ticket, int error, const std::string& message) = 0;
    virtual void OnShowStarted(const std::string& /*placement*/) {}
    virtual void OnAdClicked(const std::string& /*placement*/) {}
    virtual void OnShowCompleted(const std::string& placement, int ticket, Completion completion) = 0;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(int /*error*/, const std::string& /*message*/) {}

protected:
    ~PlacementListener() = default;
};

/// Has no ad objects: it keeps one ad ready for each placement that was loaded.
class SecondAdNetwork {
public:
    virtual ~SecondAdNetwork() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, PlacementListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& placement, AdFormat format, PlacementListener& listener) = 0;
    virtual void Show(const std::string& placement, int ticket, PlacementListener& listener) = 0;
};

/// The networks in use, plugged in before the first scene.
struct AdNetworks : Service {
    static FirstAdNetwork& First() { return *GetService<AdNetworks>().first; }
    static SecondAdNetwork& Second() { return *GetService<AdNetworks>().second; }

    std::unique_ptr<FirstAdNetwork> first;
    std::unique_ptr<SecondAdNetwork> second;
};

} // namespace Drevolt
