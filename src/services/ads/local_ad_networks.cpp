/*
 * Puts the interfaces of both ad networks on top of the one LocalAdServer, which supplies the
 * downloads, the screen and the event queue. The first network hands out LocalAd objects that
 * carry their own handlers; the second keeps a table of loaded placements and reports to a
 * listener. In both, a load must succeed before a showing, and each full-screen showing uses up
 * its load. Handlers are not called directly but queued through Raise() or RaiseCall(), so the
 * caller's own code has returned before they run.
 */
#include "services/ads/local_ad_networks.h"

#include <map>

#include "engine/platform/device.h"
#include "services/ads/local_ad_server.h"

namespace Drevolt {
namespace {

constexpr const char* kNoFill = "No ad is in stock";
constexpr const char* kCannotShow = "The ad is not ready, or another has the screen";
constexpr int kNoFillError = 1, kCannotShowError = 2;

LocalAdServer& Server() { return LocalAdServer::Current(); }

class LocalAd : public Ad, public Referable {
public:
    LocalAd(std::string unit, AdFormat format, BannerLayout layout = {})
        : unit_(std::move(unit)), format_(format), layout_(layout) {}
    // Takes the banner off the screen with its ad. A full-screen ad stays open, since its view
    // belongs to the server.
    ~LocalAd() override { TakeDownBanner(); }

    void Load(const AdRequest&) override {
        // The server drops the callback if this ad is destroyed before the download is due, so
        // `this` still stands whenever it runs.
        Server().Fetch(unit_, this, [this](bool found) {
            loaded_ = found;
            if (!found)
                return Server().Raise(events.failedToLoad, kNoFill);
            Server().Raise(events.loaded);
            // A banner puts itself up as soon as it is loaded. If Hide() came during the download,
            // it waits for the next Show() instead.
            if (format_ == AdFormat::Banner && !hidden_)
                Show();
        });
    }
    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        hidden_ = false;
        // For a banner, a call before the load has finished just clears `hidden_`, and the load
        // then shows it. A second call while the banner is up does nothing.
        if (format_ != AdFormat::Banner)
            ShowFullScreen();
        else if (loaded_ && !banner_)
            banner_ = Server().ShowBanner(unit_, layout_);
    }
    void Hide() override {
        hidden_ = true;
        TakeDownBanner();
    }

private:
    void ShowFullScreen() {
        // With a copy of the events, since the showing may outlive this object.
        const auto closed = [events = events](bool watched) {
            if (watched)
                Server().Raise(events.earnedReward);
            Server().Raise(events.closed);
        };
        // Clears `loaded_` before asking for the screen, so an ad that is refused because another
        // is open must also be loaded again. An ad that was not loaded never reaches the server.
        if (!std::exchange(loaded_, false) || !Server().ShowFullScreen(unit_, format_, closed))
            return Server().Raise(events.failedToShow, kCannotShow);
        // The queue keeps this order. For an ad watched to its end the handlers see opened,
        // impression, paid with 0 micros, and later earnedReward before closed.
        Server().Raise(events.opened);
        Server().Raise(events.impression);
        Server().Raise(events.paid, "USD", 0);
    }
    void TakeDownBanner() {
        // Forgets the banner before closing it, so a second call finds nothing to close.
        if (AdView* banner = std::exchange(banner_, nullptr))
            banner->Close();
    }

    std::string unit_;
    AdFormat format_;
    BannerLayout layout_;
    bool loaded_ = false;
    bool hidden_ = false;
    Ref<AdView> banner_;
};

class LocalFirstNetwork : public FirstAdNetwork, public Referable {
    void PauseGameDuringAds(bool pause) override { Server().pausesGame = pause; }
    void Initialize() override {} // it has no server to greet
    void WatchAppState(std::function<void(AppState)> changed) override {
        Device::Current().foregroundChanged.Subscribe(this, [changed](bool inFront) {
            Server().Raise(changed, inFront ? AppState::Foreground : AppState::Background);
        });
    }
    std::unique_ptr<Ad> CreateBanner(const std::string& unit, BannerLayout layout) override {
        return std::make_unique<LocalAd>(unit, AdFormat::Banner, layout);
    }
    std::unique_ptr<Ad> CreateFullScreen(const std::string& unit, AdFormat format) override {
        return std::make_unique<LocalAd>(unit, format);
    }
};

class LocalSecondNetwork : public SecondAdNetwork, public Referable {
    void Initialize(const std::string& gameId, bool, PlacementListener& listener) override {
        // The game id goes through the same stock check as a placement, so `soldOut` can make the
        // start fail too. The listener is held by reference until the event has run and must live
        // that long.
        Server().Fetch(gameId, this, [this, &listener](bool found) {
            initialized_ = found;
            Server().RaiseCall([found, &listener] {
                found ? listener.OnInitializationComplete() : listener.OnInitializationFailed(kNoFillError, kNoFill);
            });
        });
    }
    bool IsInitialized() const override { return initialized_; }

    void Load(const std::string& placement, AdFormat format, PlacementListener& listener) override {
        Server().Fetch(placement, this, [=, this, &listener](bool found) {
            if (found)
                ready_[placement] = format;
            Server().RaiseCall([=, &listener] {
                found ? listener.OnAdLoaded(placement) : listener.OnAdFailedToLoad(placement, kNoFillError, kNoFill);
            });
        });
    }

    void Show(const std::string& placement, int ticket, PlacementListener& listener) override {
        using enum PlacementListener::Completion;
        const auto closed = [=, &listener](bool watched) {
            Server().RaiseCall(
                [=, &listener] { listener.OnShowCompleted(placement, ticket, watched ? Completed : Skipped); });
        };
        // Takes the entry out whether or not the screen is free, so a refused placement needs a
        // new Load().
        const auto ad = ready_.extract(placement);
        const bool shown = ad && Server().ShowFullScreen(placement, ad.mapped(), closed);
        // A showing that fails gets OnShowFailed with its ticket and no OnShowCompleted. One that
        // starts gets its ticket back when it closes.
        Server().RaiseCall([=, &listener] {
            shown ? listener.OnShowStarted(placement)
                  : listener.OnShowFailed(placement, ticket, kCannotShowError, kCannotShow);
        });
    }

    bool initialized_ = false;
    std::map<std::string, AdFormat> ready_;
};

} // namespace

void InstallLocalAdNetworks(std::function<void(AdView&)> buildView, bool hasAds) {
    // `buildView` must not be empty: the server calls it unchecked for each ad it opens.
    Server().buildView = std::move(buildView);
    Server().hasAds = hasAds;
    auto& networks = GetService<AdNetworks>();
    networks.first = std::make_unique<LocalFirstNetwork>();
    networks.second = std::make_unique<LocalSecondNetwork>();
}

} // namespace Drevolt
