// The stand-in for every outside service: a small HTTP server on 127.0.0.1, so the game plays offline by the same road
// as online. It serves the files of assets/server/ and baked/server/ by name, and by the paths in routes.json.
#pragma once

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace Drevolt {

class LocalServer {
public:
    LocalServer();
    ~LocalServer();

    int Port() const { return port_; } ///< negative when no port could be had

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
};

} // namespace Drevolt
