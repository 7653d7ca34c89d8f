/*
 * Carries out HTTP transfers on one worker thread. Start queues a transfer under the mutex and
 * wakes the worker, which wraps it in a Connection, drives all of them through one libcurl multi
 * handle and drops those that are finished or abandoned. The caller and the worker share each
 * HttpTransfer; its atomic `finished` hands the body and error back.
 */
#include "engine/platform/downloader.h"

#include <list>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/platform/fatal_errors.h"

namespace Drevolt {
namespace {

constexpr std::size_t kLargestBody = 16 << 20; // bytes
constexpr long kMostRedirects = 8;
constexpr int kIdleWaitMs = 1000;
constexpr const char* kWebProtocols = "http,https";

/// One transfer for as long as libcurl works on it.
class Connection {
public:
    Connection(CURLM* multi, std::shared_ptr<HttpTransfer> transfer) : multi_(multi), transfer_(std::move(transfer)) {
        curl_easy_setopt(easy_, CURLOPT_URL, transfer_->address.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        // A status of 400 or more fails the transfer, so the page that comes with it is never
        // delivered as a body.
        curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, transfer_->connectTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, transfer_->totalTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, transfer_->slowestBytesPerSecond);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, transfer_->slowSpanSeconds);
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L); // quitting does not wait for a name look-up
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, detail_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Receive);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, transfer_.get());
        if (transfer_->localPort != 0) {
            route_ = curl_slist_append(nullptr, fmt::format("::127.0.0.1:{}", transfer_->localPort).c_str());
            curl_easy_setopt(easy_, CURLOPT_CONNECT_TO, route_);
            curl_easy_setopt(easy_, CURLOPT_PROXY, "");
        }
        // A handle that was not added never shows up among the ended transfers, so it is finished
        // here.
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK)
            Finish(CURLE_FAILED_INIT);
    }
    ~Connection() {
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(route_);
    }
    // libcurl holds the address of `detail_`, so a connection must stay where it was built.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Uses(const CURL* easy) const { return easy == easy_; }
    bool IsOver() const { return transfer_->finished || transfer_->abandoned; }

    void Finish(CURLcode result) {
        if (result != CURLE_OK) {
            transfer_->body.clear();
            // A reason that Receive has set stays, since libcurl would report only a failed write.
            if (transfer_->error.empty())
                transfer_->error = detail_[0] ? detail_ : curl_easy_strerror(result);
        }
        transfer_->finished = true;
        transfer_->finished.notify_all();
    }

private:
    static std::size_t Receive(char* bytes, std::size_t /*one*/, std::size_t count, void* target) {
        auto& transfer = *static_cast<HttpTransfer*>(target);
        // Checked before appending: a body of exactly 16777216 bytes passes, and one byte more
        // fails the transfer.
        if (transfer.body.size() + count > kLargestBody) {
            transfer.error = "The answer is too large";
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.body.append(bytes, count);
        return count;
    }

    CURLM* multi_;
    std::shared_ptr<HttpTransfer> transfer_;
    CURL* easy_ = curl_easy_init();
    curl_slist* route_ = nullptr;
    char detail_[CURL_ERROR_SIZE] = {};
};

CURLM* NewMultiHandle() {
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

} // namespace

Downloader::Downloader() : multi_(NewMultiHandle()), thread_([this](const std::stop_token& stop) {
    FatalErrors::GuardThisThread();
    Work(stop);
}) {}

Downloader::~Downloader() {
    // The stop is requested before the wake-up so that the worker sees it on waking; joining ends
    // its connections before their multi handle goes.
    thread_.request_stop();
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
}

void Downloader::Start(std::shared_ptr<HttpTransfer> transfer) {
    const std::scoped_lock lock(mutex_);
    waiting_.push_back(std::move(transfer));
    curl_multi_wakeup(multi_);
}

void Downloader::Work(const std::stop_token& stop) {
    std::list<Connection> connections;
    while (!stop.stop_requested()) {
        {
            const std::scoped_lock lock(mutex_);
            for (const auto& transfer : std::exchange(waiting_, {}))
                connections.emplace_back(multi_, transfer);
        }
        int remaining = 0;
        curl_multi_perform(multi_, &remaining);
        // Removing a handle invalidates its message, so connections go only after this loop.
        while (const CURLMsg* ended = curl_multi_info_read(multi_, &remaining))
            for (Connection& connection : connections)
                if (connection.Uses(ended->easy_handle))
                    connection.Finish(ended->data.result);
        connections.remove_if([](const Connection& connection) { return connection.IsOver(); });
        // Setting `abandoned` does not itself wake the poll, so dropping such a transfer can take
        // about a second.
        curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

} // namespace Drevolt
