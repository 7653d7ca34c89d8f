/*
 * Holds the queue of pretended downloads and the queue of events, and empties both in Run() once
 * per Requests phase. A finished download calls back on the main thread, and the events it raises
 * go out in the same pass.
 */
#include "services/ads/local_ad_server.h"

#include <thread>

#include "engine/platform/fatal_errors.h"

namespace Drevolt {
namespace {

constexpr float kDownloadTime = 0.5f; ///< s

} // namespace

void LocalAdServer::Fetch(const std::string& unit, Owner owner, std::function<void(bool)> done) {
    // Every download takes the same time, so the queue stays in order of `due` and Run() need look
    // no further than the front. One asked for at 10.0 s is due at 10.5 s.
    downloads_.push_back({Time::RealNow() + kDownloadTime, unit, owner, std::move(done)});
}

bool LocalAdServer::ShowFullScreen(const std::string& unit, AdFormat format, std::function<void(bool)> closed) {
    if (fullScreen_)
        return false;
    fullScreen_ = Open(unit, format);
    fullScreen_->closed = [closed = std::move(closed)](bool watched) {
        // Lifts the suspension before telling the network, so its callback finds the game running
        // again.
        Time::SetSuspended(false);
        closed(watched);
    };
    Time::SetSuspended(pausesGame);
    return true;
}

AdView& LocalAdServer::Open(const std::string& unit, AdFormat format, BannerLayout layout) {
    Object& object = Object::Create(format == AdFormat::Banner ? "AdBanner" : "Ad");
    object.KeepAcrossScenes();
    auto& view = object.Add<AdView>();
    view.unit = unit;
    view.format = format;
    view.layout = layout;
    view.serial = shown_++;
    buildView(view);
    return view;
}

void LocalAdServer::Run(Phase phase) {
    if (phase != Phase::Requests)
        return;
    for (; !downloads_.empty() && downloads_.front().due <= Time::RealNow(); downloads_.pop_front())
        if (const Download& download = downloads_.front(); download.owner)
            download.done(hasAds && !soldOut.contains(download.unit));

    // Events come on a thread of their own, as an outside network's do. Waiting for it keeps a run repeatable.
    if (!events_.empty())
        std::thread([events = std::exchange(events_, {})] {
            FatalErrors::GuardThisThread();
            for (const auto& event : events)
                event();
        }).join();
}

} // namespace Drevolt
