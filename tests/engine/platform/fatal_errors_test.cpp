#include "engine/platform/fatal_errors.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/jobs.h"

namespace Drevolt {
namespace {

using testing::HasSubstr;

struct Ending {
    std::string said;
    int status = -1; ///< the exit status, or minus the signal that ended it
};

/// How a child's standard error is read: as it comes, or not until every thread that fails has stopped.
struct Reader {
    int failing = 1;        ///< threads that call `fail` and never return
    bool reads = true;      ///< false for standard error that nobody reads at all
    bool interrupts = true; ///< a signal comes to each of them while it waits, before reading starts
};

/// Whether the thread sleeps where it is to stay: not in a lock, which the unwinder takes on its way.
bool Sleeps(pid_t thread) {
    const std::string task = "/proc/self/task/" + std::to_string(thread);
    std::ifstream stat(task + "/stat"), call(task + "/syscall");
    std::string line;
    std::getline(stat, line);
    long number = -1;
    call >> number;
    return line.find(") S ") != line.npos && number != SYS_futex;
}

/// Runs `fail` on `reader.failing` threads of a child whose standard error is a pipe that is already full, and hears
/// what the child says once a thread of its own has emptied the pipe. That thread waits until every failing thread
/// sleeps for good, so that it is the ending, and not a race, that decides what is heard.
Ending StalledEndOf(const std::function<void()>& fail, Reader reader) {
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        std::size_t filled = 0;
        for (const std::string block(4096, '.'); write(ends[1], block.data(), block.size()) > 0;)
            filled += block.size();
        fcntl(ends[1], F_SETFL, 0);
        dup2(ends[1], STDERR_FILENO);
        FatalErrors::Install();
        struct sigaction interruption {};
        interruption.sa_handler = [](int) {}; // and no restart
        sigaction(SIGUSR1, &interruption, nullptr);

        std::mutex mutex;
        std::vector<pid_t> failing;
        std::thread([&] {
            const auto allSleep = [&] {
                const std::scoped_lock lock(mutex);
                return int(failing.size()) == reader.failing && std::ranges::all_of(failing, Sleeps);
            };
            while (!reader.reads || !allSleep())
                std::this_thread::yield();
            if (reader.interrupts) {
                for (const pid_t thread : failing)
                    tgkill(getpid(), thread, SIGUSR1);
                while (!allSleep())
                    std::this_thread::yield();
            }
            std::string room(filled, '\0');
            for (std::size_t got = 0; got < filled;)
                got += std::size_t(std::max<ssize_t>(0, read(ends[0], room.data(), filled - got)));
            for (;;)
                pause();
        }).detach();
        const auto failHere = [&] {
            {
                const std::scoped_lock lock(mutex);
                failing.push_back(gettid());
            }
            fail();
        };
        if (reader.failing == 1)
            failHere();
        std::vector<std::thread> threads; // of which none returns, and this one waits
        for (int i = 0; i < reader.failing; ++i)
            threads.emplace_back(failHere);
        for (std::thread& thread : threads)
            thread.join();
        _exit(0);
    }
    close(ends[1]);
    Ending ending;
    int status = 0;
    constexpr auto kHung = std::chrono::seconds(60); // far beyond the patience of the ending
    for (const auto start = std::chrono::steady_clock::now(); waitpid(child, &status, WNOHANG) == 0;) {
        if (std::chrono::steady_clock::now() - start > kHung) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ending.said = "(hung)";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        ending.said.append(buffer, std::size_t(got));
    close(ends[0]);
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return ending;
}

TEST(FatalErrorsTest, ThreadsThatFailTogetherLeaveOneWholeLine) {
    const std::string reason(300, 'x');
    const Ending ending =
        StalledEndOf([&] { throw std::runtime_error(reason); }, {.failing = 8, .interrupts = false});
    EXPECT_EQ(ending.said, "drevolt: " + reason + "\n");
    EXPECT_EQ(ending.status, 1);
}

TEST(FatalErrorsTest, TheLineGoesThroughInterruptionsAndNobodyReadingHoldsTheEndBackForLittleWhile) {
    const auto fail = [] { FatalErrors::Stop("the reason"); };
    const Ending interrupted = StalledEndOf(fail, {.interrupts = true});
    EXPECT_EQ(interrupted.said, "drevolt: the reason\n");
    EXPECT_EQ(interrupted.status, 1);

    const Ending unread = StalledEndOf(fail, {.reads = false, .interrupts = false});
    EXPECT_THAT(unread.said, testing::Not(HasSubstr("(hung)")));
    EXPECT_EQ(unread.status, 1);
}

#if !defined(__SANITIZE_ADDRESS__) // which tells a crash its own way
/// Runs `fail` in a child that has the fatal errors installed, and hears what it says on standard error.
Ending EndOf(const std::function<void()>& fail) {
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        FatalErrors::Install();
        fail();
        _exit(0);
    }
    close(ends[1]);
    Ending ending;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        ending.said.append(buffer, std::size_t(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return ending;
}

/// Bytes of addresses that the process holds.
rlim_t AddressSpace() {
    std::ifstream pages("/proc/self/statm");
    rlim_t held = 0;
    pages >> held;
    return held * rlim_t(sysconf(_SC_PAGESIZE));
}

/// Deeper than any stack goes.
int Deeper(int depth) {
    volatile char room[1024] = {};
    room[0] = char(depth);
    return depth < 1 << 30 ? Deeper(depth + 1) + room[0] : 0;
}

TEST(FatalErrorsTest, ACrashEndsWithOneLineOfOurs) {
    const std::pair<const char*, std::function<void()>> crashes[] = {
        {"a bad pointer", [] { *static_cast<volatile int*>(nullptr) = 1; }},
        {"a stack that has run out", [] { Deeper(0); }},
        {"a stack that has run out in a job", [] { Job([] { Deeper(0); }).Complete(); }},
        {"a stack that has run out in a spread", [] { ParallelFor(2, [](int) { Deeper(0); }); }},
        {"a stack that has run out in a thread of the game's own",
         [] {
             std::thread([] {
                 FatalErrors::GuardThisThread();
                 Deeper(0);
             }).join();
         }},
        {"an abort", [] { std::abort(); }},
        {"a bus error", [] { raise(SIGBUS); }},
    };
    for (const auto& [crash, cause] : crashes) {
        const Ending ending = EndOf(cause);
        EXPECT_THAT(ending.said, testing::MatchesRegex("drevolt: crashed[^\n]*\n")) << crash;
        EXPECT_EQ(ending.status, 1) << crash;
    }
}

TEST(FatalErrorsTest, AGameWhoseFramesStopEndsWithTheLine) { // after 20 s
    const Ending ending = EndOf([] {
        FatalErrors::Beat();
        for (;;)
            pause(); // as a library that deadlocks
    });
    EXPECT_EQ(ending.said, "drevolt: the game stopped answering, and has to end\n");
    EXPECT_EQ(ending.status, 1);
}

TEST(FatalErrorsTest, ACrashWhenMemoryHasRunOutSaysSo) {
    const Ending ending = EndOf([] {
        const rlimit noRoom{.rlim_cur = AddressSpace() + (1 << 20), .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &noRoom);
        std::abort(); // as a library does when a memory allocation it did not check goes wrong
    });
    EXPECT_EQ(ending.said, "drevolt: out of memory, so the game has to stop (crashed: a library gave up)\n");
    EXPECT_EQ(ending.status, 1);
}
#endif

} // namespace
} // namespace Drevolt
