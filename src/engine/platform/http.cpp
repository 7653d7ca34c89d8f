/*
 * Turns a request into a shared transfer and fills it from the data folder, from the baked files
 * or through the downloader. However early a transfer finishes, its result shows only after the
 * service's next Requests phase has marked it delivered, so what a request reports does not change
 * in the middle of a frame. The request and the service each hold a share of the transfer;
 * destroying the request only marks it abandoned, and the service lets go of it in that same
 * phase.
 */
#include "engine/platform/http.h"

#include <cmath>
#include <optional>

#include "engine/data/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/downloader.h"
#include "engine/platform/local_server.h"
#include "engine/platform/settings.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileScheme = "file://";

// The slash keeps out a longer host name that merely begins with kLocalHost.
bool IsOnLocalHost(const std::string& address) {
    return address == kLocalHost || address.starts_with(std::string(kLocalHost) + '/');
}

/// Never 0, which the HTTP library takes for no time-out at all.
long Milliseconds(float seconds) { return std::max(1L, std::lround(seconds * 1000)); }

/// A download that brings fewer bytes than this a second, over a whole `requestTimeout`, is a host that drips.
constexpr long kSlowestBytesPerSecond = 512;

// The path is resolved before it is judged: with the data folder at /d, /d/a/b gives a/b and
// passes, while /d/../e gives ../e and is refused. A path that cannot be resolved comes back empty
// and is refused too.
bool IsInDataFolder(const fs::path& file) {
    std::error_code error;
    const fs::path inside = fs::relative(file, Device::DataFolder(), error);
    return !inside.empty() && *inside.begin() != "..";
}

void FinishWithFile(HttpTransfer& transfer, std::optional<std::string> bytes, const char* whenMissing) {
    if (bytes)
        transfer.body = std::move(*bytes);
    else
        transfer.error = whenMissing;
    transfer.finished = true;
}

void ReadFromCache(HttpTransfer& transfer) {
    const fs::path file = transfer.address.substr(kFileScheme.size());
    FinishWithFile(transfer, IsInDataFolder(file) ? ReadFile(file) : std::nullopt, "No such file in the cache");
}

class HttpService : public Service {
public:
    void Start(const std::shared_ptr<HttpTransfer>& transfer, HttpRequest::Source source,
               HttpRequest::Patience patience) {
        if (source == HttpRequest::Source::WebOrCache && transfer->address.starts_with(kFileScheme)) {
            ReadFromCache(*transfer);
        } else if (source == HttpRequest::Source::Baked) {
            FinishWithFile(*transfer, ReadFile(Assets::BakedPath(transfer->address)), "No such baked file");
        } else {
            if (IsOnLocalHost(transfer->address))
                transfer->localPort = LocalPort();
            const ServiceSettings& settings = ServiceSettings::Current();
            transfer->connectTimeoutMs = Milliseconds(settings.connectTimeout);
            // With a requestTimeout of 2.5 s, a probe gets 2500 ms for everything, while a patient
            // download fails only after 3 s below the slowest speed. The span is rounded up to
            // whole seconds, at least 1.
            if (patience == HttpRequest::Patience::Probe) {
                transfer->totalTimeoutMs = Milliseconds(settings.requestTimeout);
            } else {
                transfer->slowestBytesPerSecond = kSlowestBytesPerSecond;
                transfer->slowSpanSeconds = std::max(1L, std::lround(std::ceil(settings.requestTimeout)));
            }
            downloader_.Start(transfer);
        }
        // Files that were read at once queue here too, so they are delivered by Run like the rest.
        underWay_.push_back(transfer);
    }

    void Run(Phase phase) override {
        if (phase != Phase::Requests)
            return;
        for (const auto& transfer : underWay_) {
            // Waiting here makes the frame of delivery independent of how fast the server's
            // threads run. An abandoned transfer is not worth the wait.
            if (transfer->localPort != 0 && !transfer->abandoned && World::Current().Config().repeatable)
                transfer->finished.wait(false);
            transfer->delivered = transfer->finished;
        }
        std::erase_if(underWay_, [](const auto& transfer) { return transfer->delivered || transfer->abandoned; });
    }

    int LocalPort() {
        if (!server_)
            server_.emplace();
        return server_->Port();
    }

private:
    // Declared before the downloader and so destroyed after it: the server outlasts the downloads
    // that may be talking to it.
    std::optional<LocalServer> server_;
    Downloader downloader_;
    std::vector<std::shared_ptr<HttpTransfer>> underWay_;
};

// Error and Body return references, so before delivery they need a string that outlives the call.
const std::string kNothingYet;

} // namespace

HttpRequest::HttpRequest(const std::string& address, Source source, Patience patience)
    : transfer_(std::make_shared<HttpTransfer>()) {
    transfer_->address = address;
    GetService<HttpService>().Start(transfer_, source, patience);
}

HttpRequest::~HttpRequest() { transfer_->abandoned = true; }

bool HttpRequest::IsDone() const { return transfer_->delivered; }
const std::string& HttpRequest::Error() const { return IsDone() ? transfer_->error : kNothingYet; }
const std::string& HttpRequest::Body() const { return IsDone() ? transfer_->body : kNothingYet; }
std::string HttpRequest::TakeBody() { return IsDone() ? std::exchange(transfer_->body, {}) : std::string(); }

std::string AddressForBrowser(const std::string& address) {
    if (!IsOnLocalHost(address))
        return address;
    return "http://127.0.0.1:" + std::to_string(GetService<HttpService>().LocalPort()) +
           address.substr(std::string_view(kLocalHost).size());
}

} // namespace Drevolt
