// The Android activity that the game runs inside, if there is one, and the calls that pass between the two.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Drevolt {

struct HostActivity : Service {
    enum Code { kBackKey = 23, kPrivacyDialog = 52, kMoreGames = 53 };
    using Receiver = std::function<void(const std::string& argument)>;

    std::function<void(int code)> itemInfo; ///< set by the host

    static bool IsPresent() { return bool(GetService<HostActivity>().itemInfo); }
    /// Does nothing without a host.
    static void SendItemInfo(int code) {
        if (IsPresent())
            GetService<HostActivity>().itemInfo(code);
    }

    /// The host's way in: a method of the object named `object`, with a text. Safe from any thread, since the host
    /// calls from its own: it runs on the main thread at the start of the next frame. A call that no object takes is
    /// logged and dropped.
    static void CallGame(std::string object, std::string method, std::string argument);
    /// Lets the host call `method` on `owner`'s object for as long as `owner` lives.
    static void Receive(const Component& owner, std::string method, Receiver receiver);

private:
    struct Entry {
        Ref<const Component> owner;
        std::string method;
        Receiver receiver;
    };
    void Deliver(const std::string& object, const std::string& method, const std::string& argument);

    std::vector<Entry> entries_;
};

} // namespace Drevolt
