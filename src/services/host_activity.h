// The Android activity that the game runs inside, if there is one.
#pragma once

#include <functional>

#include "engine/scene/world.h"

namespace Drevolt {

struct HostActivity : Service {
    enum Code { kBackKey = 23, kPrivacyDialog = 52, kMoreGames = 53 };

    std::function<void(int code)> itemInfo; ///< set by the host

    static bool IsPresent() { return bool(GetService<HostActivity>().itemInfo); }
    /// Does nothing without a host.
    static void SendItemInfo(int code) {
        if (IsPresent())
            GetService<HostActivity>().itemInfo(code);
    }
};

} // namespace Drevolt
