// The addresses and identifiers of outside services, from the world's settings file. What it leaves out points at the
// small server inside the game, so that no other host is ever contacted unasked.
#pragma once

#include <map>
#include <string>

namespace Drevolt {

/// The game's own server. The name is fixed, whatever port it listens on, since cache files are named by address.
inline constexpr const char* kLocalHost = "http://drevolt.localhost";

struct ServiceSettings {
    /// Throws `AssetError` when the file is missing or malformed: call it once at start-up.
    static const ServiceSettings& Current();

    std::string onlineProbe = std::string(kLocalHost) + "/online"; ///< page probed before an online match
    std::string offlineProbe = std::string(kLocalHost) + "/";      ///< page probed before any other, and in battle
    std::string configurationHost = kLocalHost;                    ///< scheme and host, with no slash at the end
    std::string geolocationHost = kLocalHost;
    std::map<std::string, std::string> adIdentifiers;
    /// Every request fails when no connection is made within the first; a probe when no whole answer comes within the
    /// second, and any other download when it brings almost nothing over that long. From 0.1 s to an hour.
    float connectTimeout = 8;  ///< s
    float requestTimeout = 12; ///< s, from the start; a probe's failure is seen well within 15 s of a tap

    /// The identifier set for an ad unit or placement; "local/" and the name when there is none.
    std::string AdIdentifier(const std::string& name) const;
};

} // namespace Drevolt
