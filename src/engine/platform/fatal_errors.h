// How the program ends when it cannot go on: with one line that says why, not a library's trace or a silent crash.
#pragma once

#include <exception>
#include <string>

namespace Drevolt::FatalErrors {

/// Call first thing in `main`. From then on an exception that escapes any thread, and memory that the physics library
/// cannot get, end the program with one line on standard error.
void Install();

/// What to tell the player about an error that ends the program.
std::string Describe(const std::exception& error);

/// Writes "drevolt: " and the line, without taking memory, and ends the program with status 1.
[[noreturn]] void Stop(const std::string& line);

} // namespace Drevolt::FatalErrors
