// The log, on standard error. Safe from any thread.
#pragma once

#include <string_view>

namespace Drevolt::Log {

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
/// An error that the user must learn of even when the log is off: a damaged asset, storage that fails.
void Report(std::string_view text);

void SetEnabled(bool enabled);
/// Errors and reports since the process began, counted whether or not the log is on.
int ErrorCount();

} // namespace Drevolt::Log
