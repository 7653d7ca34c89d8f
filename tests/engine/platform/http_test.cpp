/*
 * Runs a real HTTP server on a thread of its own and fetches its pages through the game's
 * requests, while the test steps the world as a game would. A request begins when an `HttpRequest`
 * is built and is followed over many frames, so `Fetch` alternates short sleeps with steps until
 * it is done. The server's threads and the fixture share `released_`, which keeps the stalling
 * pages hanging until the fixture is torn down. Tests of the settings point the configuration at a
 * file and restart the world before they ask for the settings.
 */
#include "engine/platform/http.h"

#include <sys/stat.h>

#include <httplib.h>

#include "engine/data/assets.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using testing::HasSubstr;
using Patience = HttpRequest::Patience;

// Shared by the page and the test that expects its body: 16 * 2048 = 32768 bytes, one chunk each
// 100 ms.
constexpr int kSteadyChunks = 16, kSteadyChunkBytes = 2048;

/// A real server on loopback, with a page for each way that a download can go.
class HttpTest : public WorldTest {
protected:
    HttpTest() {
        using httplib::Request, httplib::Response;
        server_.Get("/page", [](const Request&, Response& answer) { answer.set_content("hello", "text/plain"); });
        server_.Get("/go",
                    [](const Request& asked, Response& answer) { answer.set_redirect(asked.get_param_value("to")); });
        server_.Get("/huge", [](const Request&, Response& answer) { answer.body.resize(17 << 20); });
        // Promises 100 bytes, sends 4 and breaks off, so the client has part of a body that must
        // not pass for a page.
        server_.Get("/cut", [](const Request&, Response& answer) {
            answer.set_content_provider(100, "text/plain", [](auto, auto, httplib::DataSink& sink) {
                sink.write("half", 4);
                return false;
            });
        });
        server_.Get("/stall", [this](const Request&, Response&) { released_.wait(false); });
        // One byte each 50 ms without an end: a time-out that any byte sets back would not run out
        // here.
        server_.Get("/drip", [this](const Request&, Response& answer) {
            answer.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return !released_ && sink.write("x", 1);
            });
        });
        server_.Get("/steady", [](const Request&, Response& answer) { // a slow link: 20 KB/s
            answer.set_chunked_content_provider("text/plain", [](std::size_t sent, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (sent < kSteadyChunks * kSteadyChunkBytes)
                    return sink.write(std::string(kSteadyChunkBytes, 's').data(), kSteadyChunkBytes);
                sink.done();
                return true;
            });
        });
        // One answer per connection, so that an idle connection does not keep a server thread
        // waiting for a next request.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, and binding before the thread starts means that `host` is
        // known at once.
        host = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }

    // The order matters. The world goes first, while there is still a server to talk to; then the
    // hanging handlers are released, since the listening thread cannot finish while they wait;
    // only then can `join` return.
    ~HttpTest() override {
        world.reset();
        released_ = true;
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    void UseSettings(const std::string& json) {
        ASSERT_EQ(WriteFileWhole(dataFolder.Path() / "settings.json", json), "");
        config.settingsFile = dataFolder.Path() / "settings.json";
        Restart();
    }

    /// The body, or "failed".
    std::string Fetch(const std::string& address, HttpRequest::Source source = HttpRequest::Source::Web,
                      Patience patience = Patience::WhileProgressing) {
        const HttpRequest request(address, source, patience);
        // Downloads take real time and the world's steps do not, hence the sleep. The limit of
        // 20000 frames, at least 20 s, ends a test whose request is stuck.
        for (int frame = 0; frame < 20000 && !request.IsDone(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        // The body is appended to "failed" so that a failed request that still hands out part of a
        // page, such as "failedhalf", does not compare equal to "failed".
        return request.Failed() ? "failed" + request.Body() : request.Body();
    }

    std::string host;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> released_ = false;
};

TEST_F(HttpTest, DeliversAWholePageOrFails) {
    EXPECT_EQ(Fetch(host + "/page"), "hello");
    EXPECT_EQ(Fetch(host + "/go?to=/page"), "hello");
    for (const char* path : {"/absent", "/huge", "/cut", "/go?to=file:///etc/passwd"})
        EXPECT_EQ(Fetch(host + path), "failed") << path;
    for (const char* address : {"http://127.0.0.1:1/", "file:///etc/passwd", "ftp://127.0.0.1/", ""})
        EXPECT_EQ(Fetch(address), "failed") << address;
}

TEST_F(HttpTest, AStalledServerHoldsUpNeitherFramesNorOtherRequests) {
    // One request stays open and one is dropped while the server still holds it; neither may block
    // the frames or the page fetched after them.
    const HttpRequest stalled(host + "/stall");
    { const HttpRequest abandoned(host + "/stall"); }
    Run(1);
    EXPECT_EQ(Fetch(host + "/page"), "hello");
    EXPECT_FALSE(stalled.IsDone());
}

TEST_F(HttpTest, AServerThatNeverAnswersOrDripsFailsAtTheTimeOut) {
    UseSettings(R"({"requestTimeout": 0.4})");
    for (const Patience patience : {Patience::WhileProgressing, Patience::Probe})
        for (const char* path : {"/stall", "/drip"}) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(Fetch(host + path, HttpRequest::Source::Web, patience), "failed") << path;
            // Far above the 0.4 s set, so that a slow machine passes, yet short enough to show
            // that the time-out ended the request.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << path;
        }
    EXPECT_EQ(Fetch(host + "/page"), "hello");
}

TEST_F(HttpTest, ADownloadOutlastsTheTimeOutWhileItsBytesKeepComingButAProbeDoesNot) {
    UseSettings(R"({"requestTimeout": 1})"); // the steady page takes 1.6 s or more
    EXPECT_EQ(Fetch(host + "/steady"), std::string(kSteadyChunks * kSteadyChunkBytes, 's'));
    EXPECT_EQ(Fetch(host + "/steady", HttpRequest::Source::Web, Patience::Probe), "failed");
}

TEST_F(HttpTest, TimeOutsAreSecondsWithinReason) {
    // Below a millisecond, the HTTP library would hear "no time-out at all".
    for (const char* bad :
         {R"({"requestTimeout": 0})", R"({"connectTimeout": -1})", R"({"requestTimeout": "soon"})",
          R"({"connectTimeout": 1e9})", R"({"requestTimeout": 0.0004})", R"({"connectTimeout": 0.09})"}) {
        UseSettings(bad);
        // The restart goes through even with a bad file: the error comes when the settings are
        // asked for.
        EXPECT_THROW(ServiceSettings::Current(), AssetError) << bad;
    }
    UseSettings(R"({"requestTimeout": 0.1, "connectTimeout": 3600})");
    EXPECT_EQ(ServiceSettings::Current().requestTimeout, 0.1f);
}

TEST_F(HttpTest, ASettingsPathThatIsNoFileIsRefusedAtOnce) {
    // Opening a pipe to which nobody writes would block for good, so the kind of file has to be
    // checked before it is read.
    const std::filesystem::path pipe = dataFolder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {pipe, dataFolder.Path(), std::filesystem::path("/dev/null")}) {
        config.settingsFile = path;
        Restart();
        try {
            ServiceSettings::Current();
            ADD_FAILURE() << path << " was read";
        } catch (const AssetError& error) {
            EXPECT_THAT(error.what(), HasSubstr("not a regular file")) << path;
        }
    }
}

TEST_F(HttpTest, ASettingsFileIsOneObjectOfADocumentsSizeWithNothingButWhiteSpaceAfterIt) {
    // This text is 60 bytes long, so a zero right after it is byte 61, counted from 1, and one
    // after a line break is byte 62. A million spaces more take it past the size limit although
    // they are mere white space.
    const std::string good = R"({"requestTimeout": 5} /* the fastest that the host allows */)";
    const std::pair<std::string, const char*> bad[] = {
        {good + std::string(100, '\0'), "byte 61 is a zero byte"},
        {good + std::string("\n\0{}", 4), "byte 62 is a zero byte"},
        {good + " {}", "expected end of input"},
        {good + std::string(1 << 20, ' '), "has more than the 1048576 bytes allowed"},
    };
    for (const auto& [text, said] : bad) {
        UseSettings(text);
        try {
            ServiceSettings::Current();
            ADD_FAILURE() << text.size() << " bytes were taken";
        } catch (const AssetError& error) {
            EXPECT_THAT(error.what(), HasSubstr(said)) << text.size();
        }
    }
    UseSettings(good + "\n\t\r ");
    EXPECT_EQ(ServiceSettings::Current().requestTimeout, 5);
}

TEST_F(HttpTest, ReadsFilesOnlyFromTheCacheAndOnlyWhenAskedTo) {
    const std::string folder = dataFolder.Path();
    ASSERT_EQ(WriteFileWhole(folder + "/pics/a.png", "picture"), "");
    EXPECT_EQ(Fetch("file:///" + folder + "/pics/a.png", HttpRequest::Source::WebOrCache), "picture");
    // The same file as above, but from the default source, which does not include the cache.
    EXPECT_EQ(Fetch("file://" + folder + "/pics/a.png"), "failed");
    EXPECT_EQ(Fetch("file://" + folder + "/../../../../../../etc/passwd", HttpRequest::Source::WebOrCache), "failed");
}

TEST_F(HttpTest, TheGamesOwnServerAnswersEveryDefaultAddressOnTheNextFrame) {
    const ServiceSettings& settings = ServiceSettings::Current();
    const std::pair<std::string, const char*> pages[] = {
        {settings.onlineProbe, "Drevolt"},
        {settings.offlineProbe, "Drevolt"},
        {settings.configurationHost + "/index.php/Home/Index/index/sid/100", "\xEF\xBB\xBF["},
        {settings.geolocationHost + "/json/?lang=zh-CN", "regionName"}};
    for (const auto& [address, content] : pages) {
        const HttpRequest request(address);
        // Even an answer that needs no network waits for the next step, so callers see the same
        // order of events as with a real server.
        EXPECT_FALSE(request.IsDone());
        Step();
        EXPECT_THAT(request.Body(), HasSubstr(content)) << address << ' ' << request.Error();
    }
    // `%2e%2e` is ".." once decoded, and must not lead out of the folder that is served.
    EXPECT_EQ(Fetch(std::string(kLocalHost) + "/%2e%2e/sounds/music.json"), "failed");
}

} // namespace
} // namespace Drevolt
