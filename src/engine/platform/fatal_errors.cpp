#include "engine/platform/fatal_errors.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <new>
#include <system_error>
#include <thread>

#include <LinearMath/btAlignedAllocator.h>
#include <execinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Drevolt::FatalErrors {
namespace {

constexpr int kFailed = 1;
constexpr const char* kOutOfMemory = "out of memory, so the game has to stop";
constexpr const char* kThreadStart = "a thread cannot start";
constexpr const char* kThreadFailure = "a thread cannot start, for want of memory or under a limit on processes (";
constexpr std::size_t kLongestLine = 1024; // well within what one write to a pipe delivers whole
constexpr int kPatience = 2;               // s that standard error may keep the end waiting
constexpr std::size_t kCrashStackBytes = 64 * 1024;

[[noreturn]] void OnPatienceLost(int /*signal*/) { std::_Exit(kFailed); }

int MillisecondsSince(const timespec& start) {
    constexpr long kNanosecondsPerMillisecond = 1'000'000;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / kNanosecondsPerMillisecond);
}

/// Writes to standard error whatever signals interrupt, but gives up once it has waited `kPatience` for room: a pipe
/// that nobody reads fills up, and the program must still end.
void WriteWithinPatience(std::string_view text) {
    // Should a write wait all the same, because another writer took the room that the pipe had, the alarm ends it.
    struct sigaction action {};
    action.sa_handler = OnPatienceLost;
    sigfillset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr); // a crash's handler runs with every signal held
    alarm(kPatience + 1);

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (!text.empty()) {
        const int left = kPatience * 1000 - MillisecondsSince(start);
        pollfd output{.fd = STDERR_FILENO, .events = POLLOUT, .revents = 0};
        const int ready = left > 0 ? poll(&output, 1, left) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || (output.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
            return; // out of patience, or nobody to read it at all
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0)
            return;
        text.remove_prefix(std::size_t(written));
    }
}

/// The thread that is telling why the program ends; the others wait for it to end the program.
std::atomic<pid_t> teller{0};

/// Writes "drevolt: " and the parts as one line, in one write and without taking memory, and ends the program. Several
/// threads may fail at once: only the first is heard, and the others wait while it finishes its line.
[[noreturn]] void SayOnceAndStop(std::initializer_list<std::string_view> parts) {
    const pid_t self = gettid();
    if (pid_t none = 0; !teller.compare_exchange_strong(none, self)) {
        if (none == self) // failing again on the way out
            std::_Exit(kFailed);
        for (;;)
            pause();
    }
    char line[kLongestLine];
    std::size_t length = 0;
    const auto add = [&](std::string_view text) {
        text = text.substr(0, sizeof line - 1 - length);
        std::memcpy(line + length, text.data(), text.size());
        length += text.size();
    };
    add("drevolt: ");
    for (const std::string_view part : parts)
        add(part);
    line[length++] = '\n';
    WriteWithinPatience(std::string_view(line, length));
    std::_Exit(kFailed);
}

bool IsThreadFailure(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return system->code() == std::errc::resource_unavailable_try_again ||
               system->code() == std::errc::not_enough_memory;
    // The job library says so in its own words.
    return std::string_view(error.what()).find("pthread_create") != std::string_view::npos;
}

/// The line for an error, as `Describe` gives it, without taking memory.
[[noreturn]] void StopFor(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        SayOnceAndStop({kOutOfMemory});
    if (IsThreadFailure(error) && MemoryRunsShort())
        SayOnceAndStop({kOutOfMemory, " (", kThreadStart, ")"});
    if (IsThreadFailure(error))
        SayOnceAndStop({kThreadFailure, error.what(), ")"});
    SayOnceAndStop({error.what()});
}

[[noreturn]] void OnTerminate() {
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::exception& error) {
            StopFor(error);
        } catch (...) { // NOLINT(bugprone-empty-catch): anything else is told below
        }
    }
    SayOnceAndStop({"stopped by an error that nothing caught"});
}

/// Physics allocates through this, so that running out of memory inside it is told and not a crash further on.
void* AllocateForPhysics(std::size_t bytes) {
    void* memory = std::malloc(bytes);
    if (!memory)
        SayOnceAndStop({kOutOfMemory});
    return memory;
}

struct Crash {
    int signal;
    const char* line;
    const char* doubt = ""; ///< said when memory seems not to have run out
};

// A library that cannot get memory often crashes where it did not check; then the line says that memory ran out.
constexpr Crash kCrashes[] = {
    {SIGSEGV, "crashed on a bad memory access", ", which may be for want of memory"},
    {SIGBUS, "crashed on a bad memory access", ", which may be for want of memory"},
    {SIGABRT, "crashed: a library gave up"},
    {SIGILL, "crashed on an instruction that this processor cannot run"},
    {SIGFPE, "crashed on an arithmetic fault"},
};

void OnCrash(int signal) {
    Crash told{signal, "crashed"};
    for (const Crash& crash : kCrashes)
        if (crash.signal == signal)
            told = crash;
    if (MemoryRunsShort())
        SayOnceAndStop({kOutOfMemory, " (", told.line, ")"});
    SayOnceAndStop({told.line, told.doubt});
}

/// A stack that has run out leaves no room for the crash's line; the main thread keeps this one for it.
alignas(16) char crashStack[kCrashStackBytes];

/// Another thread's stack for the line, made when the thread asks for it and freed as it ends. A key of the thread
/// library keeps it: a `thread_local` that is destroyed would need memory to register, and may not get it.
pthread_key_t threadCrashStack;

void FreeCrashStack(void* stack) {
    const stack_t off{.ss_sp = nullptr, .ss_flags = SS_DISABLE, .ss_size = 0};
    sigaltstack(&off, nullptr);
    munmap(stack, kCrashStackBytes);
}

void GiveThisThreadACrashStack() {
#if defined(__SANITIZE_ADDRESS__)
    return; // the sanitizer gives every thread a stack of its own for its reports
#endif
    static const bool keyMade = pthread_key_create(&threadCrashStack, FreeCrashStack) == 0;
    stack_t current{};
    if (!keyMade || sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0)
        return; // it has one already
    void* stack = mmap(nullptr, kCrashStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack == MAP_FAILED)
        return; // the thread runs on; only a stack overflow in it goes untold
    const stack_t alternate{.ss_sp = stack, .ss_flags = 0, .ss_size = kCrashStackBytes};
    if (sigaltstack(&alternate, nullptr) != 0 || pthread_setspecific(threadCrashStack, stack) != 0)
        FreeCrashStack(stack);
}

void TellCrashes() {
#if defined(__SANITIZE_ADDRESS__)
    return; // the sanitizer tells a crash better, with the place it happened
#endif
    const stack_t alternate{.ss_sp = crashStack, .ss_flags = 0, .ss_size = sizeof crashStack};
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = OnCrash;
    action.sa_flags = SA_ONSTACK;
    sigfillset(&action.sa_mask);
    for (const Crash& crash : kCrashes)
        sigaction(crash.signal, &action, nullptr);
}

std::atomic<bool> inBackground{false}; ///< a minimised window's swap may wait until it is shown again

} // namespace

void Install() {
    // The C library loads its unwinder the first time a thread ends early, and under a tight memory limit that load
    // fails with a line of its own instead of ours. A look at the stack loads it now, while there is room.
    void* frame = nullptr;
    backtrace(&frame, 1);
    std::set_terminate(OnTerminate);
    btAlignedAllocSetCustom(AllocateForPhysics, std::free);
    TellCrashes();
}

bool MemoryRunsShort(std::size_t room) {
    void* reserved = mmap(nullptr, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED)
        return errno == ENOMEM;
    munmap(reserved, room);
    return false;
}

void SetInBackground(bool away) { inBackground = away; }

void Beat() {
    static std::atomic<std::uint64_t> beats{0};
    if (beats++ > 0)
        return;
    constexpr int kStall = 20; // checks, a second apart, without a beat
    try {
        std::thread([] {
            GuardThisThread();
            for (std::uint64_t last = 0, stalled = 0;; std::this_thread::sleep_for(std::chrono::seconds(1))) {
                const std::uint64_t now = beats;
                stalled = now == last && !inBackground ? stalled + 1 : 0;
                last = now;
                if (stalled < kStall)
                    continue;
                if (MemoryRunsShort())
                    SayOnceAndStop({kOutOfMemory, " (and the game stopped answering)"});
                SayOnceAndStop({"the game stopped answering, and has to end"});
            }
        }).detach();
    } catch (const std::system_error&) { // NOLINT(bugprone-empty-catch): the game plays on unwatched
    }
}

void GuardThisThread() {
    GiveThisThreadACrashStack();
}

std::string Describe(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return kOutOfMemory;
    if (IsThreadFailure(error) && MemoryRunsShort())
        return kOutOfMemory + std::string(" (") + kThreadStart + ")";
    if (IsThreadFailure(error))
        return kThreadFailure + std::string(error.what()) + ")";
    return error.what();
}

void Stop(std::string_view line) { SayOnceAndStop({line}); }

void Stop(const std::exception& error) { StopFor(error); }

} // namespace Drevolt::FatalErrors
