/*
 * Passes calls from the host to whichever component has registered for them, matched by object
 * name and method name. CallGame() moves its texts into a job for the main thread, so the list of
 * receivers is used there without a lock.
 */
#include "services/host_activity.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/scene/jobs.h"

namespace Drevolt {

void HostActivity::CallGame(std::string object, std::string method, std::string argument) {
    MainThread::Post([object = std::move(object), method = std::move(method), argument = std::move(argument)] {
        GetService<HostActivity>().Deliver(object, method, argument);
    });
}

void HostActivity::Receive(const Component& owner, std::string method, Receiver receiver) {
    auto& entries = GetService<HostActivity>().entries_;
    // Clears out entries whose owners are gone, so the list does not grow as scenes come and go.
    std::erase_if(entries, [](const Entry& entry) { return !entry.owner; });
    entries.push_back({&owner, std::move(method), std::move(receiver)});
}

void HostActivity::Deliver(const std::string& object, const std::string& method, const std::string& argument) {
    // If several live entries match, the one registered first takes the call.
    const auto taker = std::ranges::find_if(entries_, [&](const Entry& entry) {
        return entry.owner && entry.owner->Self().name == object && entry.method == method;
    });
    if (taker == entries_.end())
        return Log::Warning(fmt::format("The host called {}.{}, which nothing in the game takes", object, method));
    const Receiver receiver = taker->receiver; // it may end its own registration
    receiver(argument);
}

} // namespace Drevolt
