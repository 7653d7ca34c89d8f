#include "engine/platform/fatal_errors.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <system_error>

#include <LinearMath/btAlignedAllocator.h>
#include <unistd.h>

namespace Drevolt::FatalErrors {
namespace {

constexpr int kFailed = 1;
constexpr const char* kOutOfMemory = "out of memory, so the game has to stop";

void Say(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0)
            return;
        text.remove_prefix(std::size_t(written));
    }
}

/// Several threads may fail at once; only the first is heard.
[[noreturn]] void SayOnceAndStop(std::string_view line) {
    static std::atomic_flag said;
    if (!said.test_and_set()) {
        Say("drevolt: ");
        Say(line);
        Say("\n");
    }
    std::_Exit(kFailed);
}

bool IsThreadFailure(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return system->code() == std::errc::resource_unavailable_try_again ||
               system->code() == std::errc::not_enough_memory;
    // The job library says so in its own words.
    return std::string_view(error.what()).find("pthread_create") != std::string_view::npos;
}

[[noreturn]] void OnTerminate() {
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc&) {
            SayOnceAndStop(kOutOfMemory);
        } catch (const std::exception& error) {
            SayOnceAndStop(Describe(error));
        } catch (...) { // NOLINT(bugprone-empty-catch): anything else is told below
        }
    }
    SayOnceAndStop("stopped by an error that nothing caught");
}

/// Physics allocates through this, so that running out of memory inside it is told and not a crash further on.
void* AllocateForPhysics(std::size_t bytes) {
    void* memory = std::malloc(bytes);
    if (!memory)
        SayOnceAndStop(kOutOfMemory);
    return memory;
}

} // namespace

void Install() {
    std::set_terminate(OnTerminate);
    btAlignedAllocSetCustom(AllocateForPhysics, std::free);
}

std::string Describe(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return kOutOfMemory;
    if (IsThreadFailure(error))
        return std::string("a thread cannot start, for want of memory or under a limit on processes (") +
               error.what() + ")";
    return error.what();
}

void Stop(const std::string& line) { SayOnceAndStop(line); }

} // namespace Drevolt::FatalErrors
