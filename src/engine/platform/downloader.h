// Runs libcurl on a thread of its own, since even its non-blocking calls can stall for a handshake or a name look-up.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Drevolt {

struct HttpTransfer {
    std::string address;
    int localPort = 0; ///< when not 0, the request goes to this port of 127.0.0.1 whatever host it names
    long connectTimeoutMs = 0; ///< 0 for none
    long totalTimeoutMs = 0;   ///< from the start to the last byte; 0 for none
    /// The transfer fails when it brings fewer bytes a second than the first over as many seconds as the second.
    long slowestBytesPerSecond = 0, slowSpanSeconds = 0; ///< 0 for no such check

    // The downloader's until `finished`, the main thread's after it.
    std::string body;
    std::string error;

    std::atomic<bool> finished = false;
    std::atomic<bool> abandoned = false;
    bool delivered = false; ///< main thread only: the game may see the result
};

class Downloader {
public:
    Downloader();
    ~Downloader();

    void Start(std::shared_ptr<HttpTransfer> transfer);

private:
    void Work(const std::stop_token& stop);

    void* multi_; ///< libcurl's handle for all transfers
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransfer>> waiting_;
    std::jthread thread_;
};

} // namespace Drevolt
