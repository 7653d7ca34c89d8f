// What the game's own two ad networks share: the stock of ads, the screen, and the thread that events come on.
#pragma once

#include <deque>
#include <set>

#include "services/ads/ad_view.h"

namespace Drevolt {

class LocalAdServer : public Service {
public:
    static LocalAdServer& Current() { return GetService<LocalAdServer>(); }

    std::function<void(AdView&)> buildView;
    bool hasAds = true;
    std::set<std::string> soldOut; ///< units and placements whose loads fail
    bool pausesGame = false;

    /// `done` is called on the main thread, after the time that a download would take.
    void Fetch(const std::string& unit, Owner owner, std::function<void(bool found)> done);
    AdView& ShowBanner(const std::string& unit, BannerLayout layout) { return Open(unit, AdFormat::Banner, layout); }
    /// False while another has the screen.
    bool ShowFullScreen(const std::string& unit, AdFormat format, std::function<void(bool watched)> closed);
    const AdView* FullScreenAd() const { return fullScreen_; }

    /// Calls `event`, unless it is empty, on another thread at the start of the next frame.
    template <class Event, class... Args> void Raise(Event event, Args... arguments) {
        if (event)
            events_.push_back([=] { event(arguments...); });
    }
    void RaiseCall(std::function<void()> call) { events_.push_back(std::move(call)); }

    void Run(Phase phase) override;

private:
    struct Download {
        float due; ///< real time
        std::string unit;
        Owner owner;
        std::function<void(bool)> done;
    };

    AdView& Open(const std::string& unit, AdFormat format, BannerLayout layout = {});

    std::deque<Download> downloads_;
    std::vector<std::function<void()>> events_;
    Ref<AdView> fullScreen_;
    int shown_ = 0;
};

} // namespace Drevolt
