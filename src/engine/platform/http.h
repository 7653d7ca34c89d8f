// Downloads that never block a frame.
//
//     HttpRequest request(address);
//     co_await request.Done();
//     if (request.Failed())
//         Log::Info(request.Error());
#pragma once

#include <memory>
#include <string>

#include "engine/scene/routine.h"

namespace Drevolt {

struct HttpTransfer;

/// One GET, under way from its construction until it ends, fails or is destroyed. The time-outs are settings
/// (`ServiceSettings::connectTimeout` and `requestTimeout`): past them it fails like any other request.
class HttpRequest {
public:
    enum class Patience {
        WhileProgressing, ///< a download may take longer than `requestTimeout` on a slow link, as long as bytes come
        Probe,            ///< the whole answer within `requestTimeout`, for a probe whose failure the player awaits
    };

    enum class Source {
        Web,        ///< http and https only, redirects included
        WebOrCache, ///< also a "file://" address inside the data folder; never for an address that came from outside
        Baked,      ///< the address is a path among the baked files; the same holds
    };

    explicit HttpRequest(const std::string& address, Source source = Source::Web,
                         Patience patience = Patience::WhileProgressing);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// Turns true at the start of a frame. In a repeatable world, the next one for a file or the game's own server.
    bool IsDone() const;
    Wait Done() const {
        return WaitUntil([this] { return IsDone(); });
    }

    /// A network error, an error status, or a body that is cut short or too large.
    bool Failed() const { return !Error().empty(); }
    const std::string& Error() const;
    const std::string& Body() const; ///< empty after a failure
    /// Hands the body over without a copy, which counts for one of megabytes; `Body()` is empty afterwards.
    std::string TakeBody();

private:
    std::shared_ptr<HttpTransfer> transfer_;
};

/// Other programs do not know the name of the game's own server, so they get its port. Other addresses stay as they
/// are.
std::string AddressForBrowser(const std::string& address);

} // namespace Drevolt
