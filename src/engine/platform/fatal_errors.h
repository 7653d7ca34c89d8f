// How the program ends when it cannot go on: with one line that says why, not a library's trace or a silent crash.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace Drevolt::FatalErrors {

/// Call first thing in `main`. From then on an exception that escapes any thread, memory that the physics library
/// cannot get and a crash end the program with one line on standard error, and status 1. The line is written through
/// interruptions, but standard error that nobody reads holds the end back for two seconds at most.
void Install();

/// Gives the calling thread a stack of its own to tell a crash from, so that one whose stack has run out ends with the
/// line too. Call it first thing in every thread that the game starts; again is harmless. Freed with the thread.
void GuardThisThread();

/// Call once a frame. Once called, the program ends with the line when a call has not come for 20 s of its own
/// running (a stop in a debugger does not count): a library that deadlocks, as some do when memory runs out, would
/// otherwise leave a window that never answers.
void Beat();
/// While the window is in the background its frames may wait for as long as it stays there, and are not watched.
void SetInBackground(bool away);

/// Whether memory has all but run out: fewer addresses are left than `room`. A library that did not check for it, and
/// crashed or failed in a way of its own, is then said to have run out of memory. Safe in a signal handler. The room
/// is what the game asks for a few times a second; the crashes for want of memory that were seen had under 1 MB left.
bool MemoryRunsShort(std::size_t room = 32 << 20);

/// What to tell the player about an error that ends the program.
std::string Describe(const std::exception& error);

/// Writes "drevolt: " and the line, without taking memory, and ends the program with status 1.
[[noreturn]] void Stop(std::string_view line);
/// The same with the line that `Describe` gives, still without taking memory.
[[noreturn]] void Stop(const std::exception& error);

} // namespace Drevolt::FatalErrors
