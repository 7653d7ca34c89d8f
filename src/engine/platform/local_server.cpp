/*
 * Builds a table from request paths to files, then answers GET requests from it on a loopback port
 * that the system picks. The constructor binds the port before it starts the listening thread, and
 * returns once the server runs, so the port can be used at once. Pool threads look paths up in the
 * table and read the file afresh for each request. The destructor stops the server and waits for
 * the thread.
 */
#include "engine/platform/local_server.h"

#include <httplib.h>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/fatal_errors.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;

constexpr int kNotFound = 404;
constexpr std::size_t kWorkers = 2;

/// A request only picks from this table; its path never reaches the file system.
using Pages = std::map<std::string, fs::path>;

// The baked folder comes second, so its file wins over one of the same name in the assets. A
// missing folder adds nothing. A route then gives a listed file a further path: one that names
// "a.json" serves the same file as "/a.json".
Pages ListPages() {
    Pages pages;
    for (const fs::path& folder : {Assets::Path("server"), Assets::BakedPath("server")}) {
        std::error_code noSuchFolder;
        for (const fs::directory_entry& file : fs::directory_iterator(folder, noSuchFolder))
            pages["/" + file.path().filename().string()] = file.path();
    }
    const Data routes = Assets::Json("server/routes.json");
    for (const Data& route : routes.Items()) {
        const auto page = pages.find("/" + route.String());
        if (page == pages.end())
            route.Fail("names no file of the server");
        pages[route.Key()] = page->second;
    }
    return pages;
}

// The extension must match in case as well: ".PNG" is sent as plain bytes.
const char* ContentType(const fs::path& file) {
    static const std::map<fs::path, const char*> types = {{".html", "text/html"},
                                                          {".json", "application/json"},
                                                          {".png", "image/png"},
                                                          {".jpg", "image/jpeg"},
                                                          {".gif", "image/gif"}};
    const auto found = types.find(file.extension());
    return found == types.end() ? "application/octet-stream" : found->second;
}

/// The library's pool, whose threads each get room to tell a crash.
class GuardedPool : public httplib::TaskQueue {
public:
    // The pool makes its threads itself, so the guard goes in front of each task; on a thread that
    // has it already, it does no harm.
    void enqueue(std::function<void()> task) override {
        pool_.enqueue([task = std::move(task)] {
            FatalErrors::GuardThisThread();
            task();
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_{kWorkers};
};

} // namespace

LocalServer::LocalServer() : server_(std::make_unique<httplib::Server>()) {
    // The handler owns the table and never changes it, so the workers share it without a lock. A
    // listed file that can no longer be read gives 404 as well.
    server_->Get(".*", [pages = ListPages()](const httplib::Request& request, httplib::Response& response) {
        const auto page = pages.find(request.path);
        if (const auto bytes = page == pages.end() ? std::nullopt : ReadFile(page->second))
            response.set_content(*bytes, ContentType(page->second));
        else
            response.status = kNotFound;
    });
    // The library takes ownership of the raw pointer and deletes the pool itself.
    server_->new_task_queue = [] { return std::make_unique<GuardedPool>().release(); };
    server_->set_keep_alive_max_count(1); // an idle connection would hold up the shutdown
    server_->set_tcp_nodelay(true);

    port_ = server_->bind_to_any_port("127.0.0.1");
    // No thread is started in this case, which is why the destructor asks whether there is one to
    // join.
    if (port_ < 0) {
        Log::Report("The game's own server cannot listen on 127.0.0.1");
        return;
    }
    thread_ = std::thread([this] {
        FatalErrors::GuardThisThread();
        server_->listen_after_bind();
    });
    while (!server_->is_running()) // until then it would not hear a request to stop
        std::this_thread::yield();
}

LocalServer::~LocalServer() {
    // Stopping comes first, as it is what makes the listening call return; the join would
    // otherwise wait forever.
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

} // namespace Drevolt
