// Progress under abuse: the whole game runs in a process of its own, which is killed or cannot write.
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/preferences.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The driver program on a script. It then waits for more, so it never gets to save on its way out.
class GameProcess {
public:
    enum class Disk { Roomy, Full };

    GameProcess(const fs::path& data, std::string script, Disk disk = Disk::Roomy, rlim_t memory = RLIM_INFINITY) {
        const fs::path program = fs::read_symlink("/proc/self/exe").replace_filename("drevolt-drive");
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || (id_ = fork()) < 0)
            throw std::runtime_error("Cannot start the driver");
        if (id_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            if (const rlimit noBytes{}; disk == Disk::Full) {
                signal(SIGXFSZ, SIG_IGN);
                setrlimit(RLIMIT_FSIZE, &noBytes);
            }
            if (memory != RLIM_INFINITY)
                KeepToOneProcessor();
            const rlimit addresses{memory, memory};
            setrlimit(RLIMIT_AS, &addresses);
            setenv("TMPDIR", data.parent_path().c_str(), 1); // a killed driver leaves its scratch folder behind
            execl(program.c_str(), program.c_str(), "--data", data.c_str(), nullptr);
            _exit(1);
        }
        std::ranges::replace(script += '\n', ';', '\n');
        EXPECT_EQ(write(in[1], script.data(), script.size()), std::ssize(script));
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~GameProcess() {
        if (id_ != 0) {
            kill(id_, SIGKILL);
            waitpid(id_, nullptr, 0);
        }
        if (input_ >= 0)
            close(input_);
        close(output_);
    }

    /// All that it says up to the answer to the script's next `pref`, or until it fails.
    std::string ReadToNextPref() const {
        std::string said;
        for (char c = 0; read(output_, &c, 1) == 1;) {
            said += c;
            if (c == '\n' && said.find("\"value\"") != said.npos)
                return said;
        }
        ADD_FAILURE() << said;
        return said;
    }

    /// Ends the script, so that the driver ends when it has played it.
    void EndInput() { close(std::exchange(input_, -1)); }

    /// All that it says until it ends, and how it ended. One that is still going after `patience` is killed.
    std::pair<std::string, int> ReadToEnd(std::chrono::seconds patience) {
        std::string said;
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        for (char c = 0;;) {
            pollfd output{.fd = output_, .events = POLLIN, .revents = 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0 || poll(&output, 1, int(left.count())) <= 0) {
                ADD_FAILURE() << "the driver is still going after " << patience.count() << " s";
                kill(id_, SIGKILL);
                break;
            }
            if (read(output_, &c, 1) != 1)
                break;
            said += c;
        }
        int status = 0;
        waitpid(std::exchange(id_, 0), &status, 0);
        return {said, WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status)};
    }

private:
    /// The game starts a thread for each processor it may use, and each reserves addresses of its own: on one, it
    /// needs the same memory on any machine.
    static void KeepToOneProcessor() {
        cpu_set_t usable;
        if (sched_getaffinity(0, sizeof usable, &usable) != 0)
            return;
        for (int processor = 0; processor < CPU_SETSIZE; ++processor)
            if (CPU_ISSET(processor, &usable)) {
                CPU_ZERO(&usable);
                CPU_SET(processor, &usable);
                sched_setaffinity(0, sizeof usable, &usable);
                return;
            }
    }

    pid_t id_ = 0;
    int input_ = 0, output_ = 0;
};

class SlowStorageTest : public WorldTest {
protected:
    static constexpr int kCoins = 9000;
    static constexpr const char* kOpenMenu = "until scene Menu;wait 1.6;";
    static constexpr const char* kStartDuel = "tap Play;tap LoneWolf;tap Start;until visible Deploy;tap Deploy;"
                                              "until alive;wait 1;";

    /// A data folder of a player who has a name and coins.
    fs::path NewPlayer() {
        config.dataFolder = dataFolder.Path() / std::to_string(++players_);
        Restart();
        Preferences::SetString("PlayerName", "Tester");
        Preferences::SetInt("Coin", kCoins);
        world.reset();
        return config.dataFolder;
    }

    /// Kills the game `delay` after the script's first `pref`, and opens what it left.
    void KillDuring(const std::string& script, std::chrono::microseconds delay) {
        {
            const GameProcess game(NewPlayer(), script);
            game.ReadToNextPref();
            std::this_thread::sleep_for(delay);
        }
        Restart();
    }

private:
    int players_ = 0;
};

TEST_F(SlowStorageTest, AKillInTheShopLeavesNoHalfPurchase) {
    constexpr int kGrenadePrice = 30, kFreeGrenades = 2;
    std::string script = fmt::format("{}tap Loadout;tap Slot2;wait 0.3;tap BuyGear;pref Coin", kOpenMenu);
    for (int coins = kCoins; coins > 0; coins -= kGrenadePrice)
        script += ";tap BuyGear";
    for (int round = 0; round < 12; ++round) {
        KillDuring(script, std::chrono::microseconds(round * 1733));
        const int bought = Preferences::GetInt("GearCount30") - kFreeGrenades;
        EXPECT_GT(bought, 0);
        EXPECT_EQ(Preferences::GetInt("Coin"), kCoins - bought * kGrenadePrice);
    }
}

TEST_F(SlowStorageTest, AKillAtSettlementLeavesAllOfThePayoutOrNone) {
    // The battle ends by the clock, and either outcome brings experience.
    const std::string settle = fmt::format("{}tap Play;tap DeathRace;tap Start;until visible Deploy;idle;", kOpenMenu);
    const auto payout = [] {
        return std::array{Preferences::GetInt("Coin") - kCoins, Preferences::GetInt("TotalExp"),
                          Preferences::GetInt("DeathRaceModeTimes"), Preferences::GetInt("DeathRaceModeDeaths"),
                          Preferences::GetInt("DeathRaceModeVictoryTimes")};
    };
    KillDuring(settle + "until settled 400;wait 1;pref Coin", {});
    const auto whole = payout();
    ASSERT_GT(whole[1], 0);
    KillDuring(settle + "until settled 400;pref Coin", {});
    EXPECT_EQ(payout(), whole) << "killed in the frame after the last of the battle";
    KillDuring(settle + "wait 5;pref Coin", {});
    EXPECT_THAT(payout(), testing::Each(0));
}

TEST_F(SlowStorageTest, AFolderThatTakesNothingIsReportedAndAMatchIsPlayedToItsEnd) {
    const fs::path full = NewPlayer(), unwritable = dataFolder.Path() / "a file";
    std::ofstream(unwritable) << "Permissions would not stop the superuser.";
    for (const fs::path& data : {full, unwritable}) {
        SCOPED_TRACE(data);
        const GameProcess game(data,
                               fmt::format("{}key Escape;{}key K;until settled;until visible Continue;wait 1;"
                                           "tap Continue;{}pref LoneWolfModeTimes",
                                           kOpenMenu, kStartDuel, kOpenMenu),
                               data == full ? GameProcess::Disk::Full : GameProcess::Disk::Roomy);
        const std::string said = game.ReadToNextPref();
        EXPECT_THAT(said, HasSubstr("preferences.db cannot be"));
        EXPECT_THAT(said, HasSubstr("\"value\":1"));
    }
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), kCoins) << "what was stored before the disk filled up";
}

TEST_F(SlowStorageTest, AFullDiskStillShowsTheProgressAndSaysThatItIsNotSaved) {
    const GameProcess game(NewPlayer(), std::string(kOpenMenu) + "ui;pref Coin", GameProcess::Disk::Full);
    const std::string said = game.ReadToNextPref();
    EXPECT_THAT(said, HasSubstr("\"value\":9000"));
    EXPECT_THAT(said, HasSubstr("Progress is not being saved"));
    EXPECT_THAT(said, HasSubstr("cannot be written"));
    EXPECT_THAT(said, HasSubstr("no space left"));
}

TEST_F(SlowStorageTest, RunningOutOfMemoryEndsTheGameWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more addresses than the limit";
#endif
    // Bytes of addresses, on one processor, where the game needs some 370 MB for this battle: memory runs out during
    // the battle, and at the start.
    constexpr rlim_t kTight = 250 << 20, kTighter = 150 << 20;
    for (const rlim_t memory : {kTight, kTighter}) {
        SCOPED_TRACE(memory >> 20);
        GameProcess game(NewPlayer(), "battle city capture;idle;wait 5;pref Coin", GameProcess::Disk::Roomy, memory);
        game.EndInput(); // a game that fits ends with the script, and fails here
        const auto [said, status] = game.ReadToEnd(std::chrono::seconds(300));
        EXPECT_EQ(status, 1) << said;
        // The answers to the commands it finished, then the one line, which names memory however it ran out (in a
        // thread that could not start, in a library that crashed): whole, or it runs into the mark after it.
        std::vector<std::string> others;
        std::istringstream lines(said + "-");
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with(R"({"ok":true)"))
                others.push_back(line);
        EXPECT_THAT(others, testing::ElementsAre(
                                testing::ContainsRegex(
                                    R"(^(drevolt: |\{"ok":false,"error":")out of memory, so the game has to stop)"),
                                "-"))
            << said;
    }
}

} // namespace
} // namespace Drevolt
