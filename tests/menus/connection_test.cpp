// The probes before and during a match, against a real server on loopback.
#include <fstream>

#include <fmt/format.h>
#include <httplib.h>

#include "support/menu_test.h"

namespace Drevolt {
namespace {

// The order matters: NameOf uses the value as an index into its table of names.
enum class Trouble { Refused, ErrorStatus, Silent };

// The offline start reports beforeOfflineMatch; an online start and a failure in the middle of a
// match report otherwise.
struct Case {
    Trouble trouble;
    const char* language;
    const char* beforeOfflineMatch;
    const char* otherwise;
    float timeout = 1; ///< s
};

class ConnectionTest : public MenuTest, public testing::WithParamInterface<Case> {
protected:
    // Serve comes first because it settles port_, which goes into the settings. The temporary
    // stream closes at its semicolon, so the file is complete before Boot.
    ConnectionTest() {
        Serve();
        config.systemLanguage = GetParam().language;
        config.settingsFile = config.dataFolder / "settings.json";
        std::ofstream(config.settingsFile) << fmt::format(
            R"({{"onlineProbe": "http://127.0.0.1:{0}/", "offlineProbe": "http://127.0.0.1:{0}/", "requestTimeout": {1}}})",
            port_, GetParam().timeout);
        Boot();
        OpenMenu();
    }
    ~ConnectionTest() override { StopServing(); }

    // Refused replaces the server, so for it the calls must alternate, beginning with false; the
    // other two troubles leave the listener running and change only how it answers.
    void SetNetwork(bool up) {
        if (GetParam().trouble == Trouble::Silent)
            silent_ = !up;
        else if (GetParam().trouble == Trouble::ErrorStatus)
            status_ = up ? 200 : 503;
        else if (up)
            Serve();
        else
            StopServing();
    }

    /// The answers take real time, so the frames must too.
    bool Await(const std::function<bool()>& condition) {
        return RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                return condition();
            },
            120);
    }
    std::string AwaitFailure() {
        return Await([] { return IsShown("Dismiss"); }) ? TextOf("Status") : "no failure";
    }

    int MostProbesAtOnce() const { return mostAtOnce_; }
    // The peak starts again from the probes still being held, not from zero, so one that began
    // earlier still counts.
    void ForgetPastProbes() { mostAtOnce_ = atOnce_.load(); }

private:
    void Serve() {
        server_.emplace();
        server_->Get("/", [this](const httplib::Request&, httplib::Response& answer) {
            // A request counts itself before it waits, so two held together raise the peak to 2.
            mostAtOnce_ = std::max(mostAtOnce_.load(), ++atOnce_);
            // A silent answer is held until the network returns or the server stops; without the
            // second condition StopServing would wait for this handler forever.
            while (silent_ && !stopping_)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --atOnce_;
            answer.status = status_;
        });
        // With one request to a connection, a later probe has to connect anew and meets the state
        // the server is in by then.
        server_->set_keep_alive_max_count(1);
        // The system picks a free port once; later servers take the same number, as the settings
        // already name it.
        if (port_ == 0)
            port_ = server_->bind_to_any_port("127.0.0.1");
        else
            ASSERT_TRUE(server_->bind_to_port("127.0.0.1", port_));
        listener_ = std::jthread([this] { server_->listen_after_bind(); });
        // A stop that comes before the server runs would have no effect, so Serve waits until it
        // does.
        while (!server_->is_running())
            std::this_thread::yield();
    }
    void StopServing() {
        stopping_ = true;
        server_->stop();
        // Assigning an empty thread joins the old one. stopping_ may fall back to false only after
        // that, or a held handler could miss it and go on waiting.
        listener_ = {};
        stopping_ = false;
    }

    std::atomic<int> status_ = 200;
    std::atomic<bool> silent_ = false, stopping_ = false;
    std::atomic<int> atOnce_ = 0, mostAtOnce_ = 0;
    int port_ = 0;
    std::optional<httplib::Server> server_;
    std::jthread listener_;
};

TEST_P(ConnectionTest, AFailedProbeKeepsThePlayerOutOfAMatchAndReturnsHimFromOne) {
    SetNetwork(false);
    Play("tap Network1; tap QuickStart");
    EXPECT_EQ(AwaitFailure(), GetParam().otherwise);
    Play("wait 5; key Escape; tap Network0; tap Play; tap DeathRace; tap Start");
    EXPECT_EQ(AwaitFailure(), GetParam().beforeOfflineMatch);
    ASSERT_EQ(Scenes::Active().name, kMenuScene);

    SetNetwork(true);
    Play("tap Dismiss; tap Start");
    ASSERT_TRUE(Await([] { return Core().playing; }));
    Play("wait 6");
    ASSERT_TRUE(Core().playing) << "a probe that is answered ends nothing";

    SetNetwork(false);
    EXPECT_EQ(AwaitFailure(), GetParam().otherwise);
    EXPECT_EQ(Scenes::Active().name, kMenuScene);
    Play("wait 1.6; tap Dismiss");
    EXPECT_TRUE(IsShown("NetworkNotice"));
    Play("wait 3.1; tap Play");
    EXPECT_FALSE(IsShown("NetworkNotice"));
}

/// A host that takes the connection and never answers.
class SilentHostTest : public ConnectionTest {};

TEST_P(SilentHostTest, AStartThatWaitsCanBeCalledOffAndProbesNeverPileUp) {
    SetNetwork(false);
    Play("tap QuickStart");
    ASSERT_TRUE(IsShown("CancelStart"));
    Play("wait 1; key Escape");
    EXPECT_FALSE(IsShown("CancelStart"));
    Play("tap Network1; tap QuickStart; wait 1; tap CancelStart");
    EXPECT_FALSE(IsShown("Status"));
    Play("tap Network0");

    SetNetwork(true);
    Play("tap Play; tap DeathRace; tap Start");
    ASSERT_TRUE(Await([] { return Core().playing; }));
    ForgetPastProbes();
    SetNetwork(false);
    Play("wait 30");
    // Real time for requests already sent to reach the handler and be counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(MostProbesAtOnce(), 1);
    EXPECT_TRUE(Core().playing) << "the one probe is still waiting";
}

std::string NameOf(const Case& test) {
    constexpr const char* kTroubles[] = {"Refused_", "ErrorStatus_", "Silent_"};
    return kTroubles[int(test.trouble)] + std::string(test.language);
}

constexpr const char* kFailed = "Connection Failed !";
constexpr const char *kCheckNetwork = "请确保你的设备网络正常!",
                     *kPoorNetwork = "你设备网络不好，请检查你设备网络状态!";

INSTANTIATE_TEST_SUITE_P(Troubles, ConnectionTest,
                         testing::Values(Case{Trouble::Refused, "en", kFailed, kFailed},
                                         Case{Trouble::ErrorStatus, "en", kFailed, kFailed},
                                         Case{Trouble::Refused, "zh", kCheckNetwork, kPoorNetwork},
                                         Case{Trouble::ErrorStatus, "zh", kCheckNetwork, kPoorNetwork},
                                         Case{Trouble::Silent, "en", kFailed, kFailed}),
                         [](const auto& test) { return NameOf(test.param); });

// The timeout of 60 s outlasts the 30 s the test waits, so the one probe neither fails nor makes
// room for another.
INSTANTIATE_TEST_SUITE_P(Troubles, SilentHostTest, testing::Values(Case{Trouble::Silent, "en", kFailed, kFailed, 60}),
                         [](const auto&) { return "Silent"; });

} // namespace
} // namespace Drevolt
