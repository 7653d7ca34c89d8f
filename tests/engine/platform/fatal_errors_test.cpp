#include "engine/platform/fatal_errors.h"

#include <csignal>
#include <functional>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Drevolt {
namespace {

struct Ending {
    std::string said;
    int status = -1; ///< the exit status, or minus the signal that ended it
};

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

TEST(FatalErrorsTest, ThreadsThatFailTogetherLeaveOneWholeLine) {
    const std::string reason(300, 'x');
    for (int run = 0; run < 20; ++run) {
        const Ending ending = EndOf([&] {
            constexpr int kThreads = 8;
            std::latch start(kThreads);
            std::vector<std::thread> threads;
            for (int i = 0; i < kThreads; ++i)
                threads.emplace_back([&] {
                    start.arrive_and_wait();
                    throw std::runtime_error(reason);
                });
            for (std::thread& thread : threads)
                thread.join();
        });
        ASSERT_EQ(ending.said, "drevolt: " + reason + "\n") << "run " << run;
        ASSERT_EQ(ending.status, 1);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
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
        {"an abort", [] { std::abort(); }},
        {"a bus error", [] { raise(SIGBUS); }},
    };
    for (const auto& [crash, cause] : crashes) {
        const Ending ending = EndOf(cause);
        EXPECT_THAT(ending.said, testing::MatchesRegex("drevolt: crashed[^\n]*\n")) << crash;
        EXPECT_EQ(ending.status, 1) << crash;
    }
}
#endif

} // namespace
} // namespace Drevolt
